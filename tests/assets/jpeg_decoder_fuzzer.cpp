// Feeds arbitrary bytes to the JPEG decoder: it must never crash, leak or hang, must fail only
// with "JPEG error #N", and what it decodes must be whole and opaque, at full and reduced scale.
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <utility>

#include "assets/asset_error.h"
#include "assets/jpeg_decoder.h"

namespace {

using zenthoria::assets::AssetError;
using zenthoria::assets::DecodedPicture;
using zenthoria::assets::DecodeJpeg;

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// libjpeg is not built with coverage instrumentation, so the fuzzer cannot see which of its
// paths an input takes. A function of its own for each outcome (each message code, each size
// class of picture) turns reaching a new outcome into new coverage.
constexpr std::size_t kOutcomes = 256;
constexpr std::size_t kFirstPictureOutcome = 128;

template <std::size_t N>
[[gnu::noinline]] void Reached() {
    static volatile std::size_t times = 0;
    times = times + 1;
}

template <std::size_t... N>
constexpr std::array<void (*)(), kOutcomes> OutcomeTable(std::index_sequence<N...>) {
    return {&Reached<N>...};
}

void NoteOutcome(std::size_t outcome) {
    static constexpr auto kTable = OutcomeTable(std::make_index_sequence<kOutcomes>());
    kTable[std::min(outcome, kOutcomes - 1)]();
}

// Sides of up to 16384 pixels: 1 to 15 bits each.
void NotePicture(const DecodedPicture& picture) {
    const auto widthClass =
        static_cast<std::size_t>(std::bit_width(static_cast<unsigned>(picture.width)));
    const auto heightClass =
        static_cast<std::size_t>(std::bit_width(static_cast<unsigned>(picture.height)));
    NoteOutcome(kFirstPictureOutcome + widthClass * 8 + heightClass / 2);
}

// The picture, or an empty one when the data was refused.
DecodedPicture CheckedDecode(std::span<const std::byte> data, int minWidth, int minHeight) {
    try {
        DecodedPicture picture = DecodeJpeg(data, minWidth, minHeight);
        Require(picture.width > 0 && picture.height > 0);
        Require(picture.pixels.size() ==
                static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
        for (const std::uint32_t pixel : picture.pixels) {
            Require(pixel >> 24 == 0xff);
        }
        return picture;
    } catch (const AssetError& error) {
        const std::string message = error.what();
        Require(message.starts_with("JPEG error #") && message.size() > 12);
        NoteOutcome(static_cast<std::size_t>(std::stoi(message.substr(12))));
        return {};
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(data), size);
    const DecodedPicture full = CheckedDecode(bytes, 0, 0);
    if (full.width > 0) {
        NotePicture(full);
    }
    const DecodedPicture eighth = CheckedDecode(bytes, 1, 1);
    // The scale changes the work done, not whether the data can be read.
    Require((full.width == 0) == (eighth.width == 0));
    Require(eighth.width <= full.width && eighth.height <= full.height);
    return 0;
}
