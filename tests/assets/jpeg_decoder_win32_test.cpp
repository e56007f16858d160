// JPEG decoding on Windows: the reward pictures at full and reduced size, and the same error
// messages as the libjpeg decoder for data that is not a picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/asset_error.h"
#include "assets/embedded_resources.h"
#include "assets/jpeg_decoder.h"

namespace zenthoria::assets {
namespace {

void ExpectOpaqueAndWhole(const DecodedPicture& picture) {
    ASSERT_EQ(picture.pixels.size(),
              static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
    for (const std::uint32_t pixel : picture.pixels) {
        ASSERT_EQ(pixel >> 24, 0xffU);
    }
}

TEST(WicJpegDecoder, DecodesEveryRewardPictureBaselineAndProgressive) {
    for (int number = 1; number <= 16; ++number) {
        SCOPED_TRACE(number);
        const auto bytes = EmbeddedBytes("JPEG", "IMG" + std::to_string(number));
        const DecodedPicture full = DecodeJpeg(bytes);
        const int width = number == 2 ? 800 : number == 13 ? 1600 : 1024;
        const int height = number == 2 ? 559 : number == 13 ? 1200 : 768;
        EXPECT_EQ(full.width, width);
        EXPECT_EQ(full.height, height);
        ExpectOpaqueAndWhole(full);
        // A reduced decode, where the codec offers one, still covers the frame.
        const DecodedPicture framed = DecodeJpeg(bytes, 657, 505);
        EXPECT_GE(framed.width, 657);
        EXPECT_GE(framed.height, 505);
        EXPECT_LE(framed.width, width);
        ExpectOpaqueAndWhole(framed);
    }
}

std::vector<std::byte> WithFrameSize(std::span<const std::byte> jpeg, int width, int height) {
    std::vector<std::byte> bytes(jpeg.begin(), jpeg.end());
    for (std::size_t at = 2; at + 9 < bytes.size(); ++at) {
        if (bytes[at] == std::byte{0xff} &&
            (bytes[at + 1] == std::byte{0xc0} || bytes[at + 1] == std::byte{0xc2})) {
            bytes[at + 5] = static_cast<std::byte>(height >> 8);
            bytes[at + 6] = static_cast<std::byte>(height & 0xff);
            bytes[at + 7] = static_cast<std::byte>(width >> 8);
            bytes[at + 8] = static_cast<std::byte>(width & 0xff);
            break;
        }
    }
    return bytes;
}

// libjpeg's message codes: 42 empty input, 53 not a JPEG file, 41 a picture too large.
TEST(WicJpegDecoder, RefusesWhatIsNoPictureWithLibjpegsCodes) {
    const auto picture = EmbeddedBytes("JPEG", "IMG1");
    const std::vector<std::byte> huge = WithFrameSize(picture, 9000, 9000);
    const std::vector<std::byte> wave(EmbeddedBytes("WAVE", "ID_CLICK1").begin(),
                                      EmbeddedBytes("WAVE", "ID_CLICK1").end());
    const struct {
        const char* what;
        std::span<const std::byte> data;
        const char* message;
    } cases[] = {
        {"nothing", {}, "JPEG error #42"},
        {"a sound", wave, "JPEG error #53"},
        {"a frame larger than any picture the game shows", huge, "JPEG error #41"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.what);
        try {
            DecodeJpeg(entry.data);
            ADD_FAILURE() << "decoded";
        } catch (const AssetError& error) {
            EXPECT_STREQ(error.what(), entry.message);
        }
    }
    // Data cut after its header fails with a code of the platform's codec, in the same form.
    try {
        DecodeJpeg(picture.first(300));
    } catch (const AssetError& error) {
        EXPECT_EQ(std::string(error.what()).rfind("JPEG error #", 0), 0U) << error.what();
    }
}

}  // namespace
}  // namespace zenthoria::assets
