/*
 * Works out how long a WAVE recording lasts by walking its RIFF chunks, without decoding any
 * sound. The walk collects the format fields, the "fact" frame count and the data size in whatever
 * order the chunks come. The frame count is chosen only afterwards and divided by the sample rate.
 */
#include "assets/wave_length.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace zenthoria::assets::detail {
namespace {

constexpr std::uint16_t kPcmFormat = 1;

// Reads at most 4 bytes; the caller must have checked that they lie inside `bytes`.
std::uint32_t LittleEndian(std::span<const std::byte> bytes, std::size_t at, std::size_t count) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        value |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
    }
    return value;
}

bool HasTag(std::span<const std::byte> bytes, std::size_t at, std::string_view tag) {
    for (std::size_t i = 0; i < tag.size(); ++i) {
        if (bytes[at + i] != static_cast<std::byte>(tag[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<std::chrono::nanoseconds> RecordedWaveLength(std::span<const std::byte> wave) {
    constexpr std::size_t kRiffHeaderSize = 12;
    constexpr std::size_t kChunkHeaderSize = 8;
    constexpr std::size_t kFormatSize = 16;
    if (wave.size() < kRiffHeaderSize || !HasTag(wave, 0, "RIFF") || !HasTag(wave, 8, "WAVE")) {
        return std::nullopt;
    }
    std::optional<std::uint32_t> format, rate, blockBytes, factFrames, dataBytes;
    std::size_t at = kRiffHeaderSize;
    // `at` never passes the end of the data, so this unsigned subtraction cannot wrap.
    while (wave.size() - at >= kChunkHeaderSize) {
        const std::size_t size = LittleEndian(wave, at + 4, 4);
        const std::size_t body = at + kChunkHeaderSize;
        const std::size_t available = wave.size() - body;
        if (HasTag(wave, at, "fmt ") && size >= kFormatSize && available >= kFormatSize) {
            format = LittleEndian(wave, body, 2);
            rate = LittleEndian(wave, body + 4, 4);
            blockBytes = LittleEndian(wave, body + 12, 2);
        } else if (HasTag(wave, at, "fact") && size >= 4 && available >= 4) {
            factFrames = LittleEndian(wave, body, 4);
        } else if (HasTag(wave, at, "data")) {
            dataBytes = static_cast<std::uint32_t>(std::min(size, available));  // may be cut short
        }
        // A chunk that reaches or overruns the end is the last one. Going on only when size <
        // available leaves room for the pad byte as well.
        if (size >= available) {
            break;
        }
        at = body + size + (size & 1U);  // chunks are padded to even sizes
    }
    if (!format || !rate || *rate == 0 || !blockBytes || *blockBytes == 0) {
        return std::nullopt;
    }
    std::uint64_t frames = 0;
    // PCM falls back on the "fact" count only when it has no data chunk. The division drops an
    // incomplete last block: 10 bytes in blocks of 4 are 2 frames.
    if (*format == kPcmFormat && dataBytes) {
        frames = *dataBytes / *blockBytes;
    } else if (factFrames) {
        frames = *factFrames;
    } else {
        return std::nullopt;
    }
    // Multiplying first keeps the precision, and 2^32 frames times 10^9 still fit in 63 bits.
    // 22050 frames at 44100 Hz give 500,000,000 ns.
    return std::chrono::nanoseconds(
        static_cast<std::int64_t>(frames * std::uint64_t{1'000'000'000} / *rate));
}

}  // namespace zenthoria::assets::detail
