// Decoding JPEG pictures: baseline and progressive, full and reduced scale, and every way the
// data can be unreadable.
#include "assets/jpeg_decoder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>  // the message codes

#include "assets/asset_error.h"
#include "assets/embedded_resources.h"
#include "assets/jpeg_error_manager.h"
#include "test_files.h"

namespace zenthoria::assets {
namespace {

using testing::FixturePath;
using testing::ReadBytes;

std::uint32_t PixelAt(const DecodedPicture& picture, int x, int y) {
    return picture.pixels.at(static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                             static_cast<std::size_t>(x));
}

struct Rgb {
    int red;
    int green;
    int blue;
};

// Lossy coding moves flat colours by a step or two, even at quality 100.
void ExpectColourNear(std::uint32_t pixel, Rgb expected) {
    constexpr int kTolerance = 4;
    EXPECT_EQ(pixel >> 24, 0xffU) << std::hex << pixel;
    EXPECT_NEAR(static_cast<int>((pixel >> 16) & 0xff), expected.red, kTolerance)
        << std::hex << pixel;
    EXPECT_NEAR(static_cast<int>((pixel >> 8) & 0xff), expected.green, kTolerance)
        << std::hex << pixel;
    EXPECT_NEAR(static_cast<int>(pixel & 0xff), expected.blue, kTolerance) << std::hex << pixel;
}

void ExpectOpaque(const DecodedPicture& picture) {
    ASSERT_EQ(picture.pixels.size(),
              static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
    for (const std::uint32_t pixel : picture.pixels) {
        ASSERT_EQ(pixel >> 24, 0xffU);
    }
}

void ExpectJpegError(std::span<const std::byte> data, int code) {
    try {
        DecodeJpeg(data);
        ADD_FAILURE() << "decoded";
    } catch (const AssetError& error) {
        EXPECT_EQ(std::string(error.what()), "JPEG error #" + std::to_string(code));
    }
}

std::vector<std::byte> Bytes(std::initializer_list<int> values) {
    std::vector<std::byte> bytes;
    for (const int value : values) {
        bytes.push_back(static_cast<std::byte>(value));
    }
    return bytes;
}

// The offset of the first marker `code` (0xFF, code), or the size when there is none.
std::size_t FindMarker(const std::vector<std::byte>& jpeg, int code) {
    for (std::size_t i = 0; i + 1 < jpeg.size(); ++i) {
        if (jpeg[i] == std::byte{0xff} && jpeg[i + 1] == static_cast<std::byte>(code)) {
            return i;
        }
    }
    return jpeg.size();
}

constexpr int kBaselineFrame = 0xc0;
constexpr int kProgressiveFrame = 0xc2;

// The same data with the frame header claiming another size.
std::vector<std::byte> WithFrameSize(std::vector<std::byte> jpeg, int width, int height,
                                     int frameMarker = kBaselineFrame) {
    const std::size_t frame = FindMarker(jpeg, frameMarker);
    EXPECT_LT(frame, jpeg.size());
    jpeg.at(frame + 5) = static_cast<std::byte>(height >> 8);
    jpeg.at(frame + 6) = static_cast<std::byte>(height & 0xff);
    jpeg.at(frame + 7) = static_cast<std::byte>(width >> 8);
    jpeg.at(frame + 8) = static_cast<std::byte>(width & 0xff);
    return jpeg;
}

// The colour blocks of fixtures/colours.jpg, 16 x 16 pixels each (see make_fixtures.py).
constexpr std::array<std::array<Rgb, 3>, 2> kColourBlocks = {{
    {{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}}},
    {{{255, 255, 255}, {0, 0, 0}, {255, 200, 40}}},
}};

void ExpectColourBlocks(const DecodedPicture& picture, int blockSize) {
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 3; ++column) {
            SCOPED_TRACE("block " + std::to_string(row) + "," + std::to_string(column));
            const auto& colour =
                kColourBlocks[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            // The centre and a corner well inside the block, away from the blurred edges.
            ExpectColourNear(PixelAt(picture, column * blockSize + blockSize / 2,
                                     row * blockSize + blockSize / 2),
                             colour);
            if (blockSize >= 8) {
                ExpectColourNear(PixelAt(picture, column * blockSize + 2, row * blockSize + 2),
                                 colour);
            }
        }
    }
}

TEST(JpegDecoder, BaselineAndProgressiveGiveTheSameColours) {
    for (const char* name : {"colours.jpg", "colours-progressive.jpg"}) {
        SCOPED_TRACE(name);
        const DecodedPicture picture = DecodeJpeg(ReadBytes(FixturePath(name)));
        EXPECT_EQ(picture.width, 48);
        EXPECT_EQ(picture.height, 32);
        ExpectOpaque(picture);
        ExpectColourBlocks(picture, 16);
    }
}

TEST(JpegDecoder, ReducedScalesKeepTheColours) {
    for (const char* name : {"colours.jpg", "colours-progressive.jpg"}) {
        SCOPED_TRACE(name);
        const std::vector<std::byte> jpeg = ReadBytes(FixturePath(name));
        const DecodedPicture half = DecodeJpeg(jpeg, 24, 16);
        ASSERT_EQ(half.width, 24);
        ASSERT_EQ(half.height, 16);
        ExpectColourBlocks(half, 8);
        const DecodedPicture eighth = DecodeJpeg(jpeg, 1, 1);
        ASSERT_EQ(eighth.width, 6);
        ASSERT_EQ(eighth.height, 4);
        ExpectColourBlocks(eighth, 2);
        ExpectOpaque(eighth);
    }
}

TEST(JpegDecoder, GreyPicturesBecomeGreyRgb) {
    const DecodedPicture picture = DecodeJpeg(ReadBytes(FixturePath("grey.jpg")));
    ASSERT_EQ(picture.width, 32);
    ASSERT_EQ(picture.height, 16);
    ExpectOpaque(picture);
    ExpectColourNear(PixelAt(picture, 8, 8), {0x40, 0x40, 0x40});
    ExpectColourNear(PixelAt(picture, 24, 8), {0xc0, 0xc0, 0xc0});
}

TEST(JpegDecoder, TheGamesPicturesDecodeAtTheirSizes) {
    struct Case {
        const char* type;
        const char* name;
        int width;
        int height;
    };
    const Case cases[] = {
        {"JPEG", "IMG1", 1024, 768},        {"JPEG", "IMG2", 800, 559},
        {"JPEG", "IMG13", 1600, 1200},      {"JPEG", "IMG14", 1024, 768},
        {"PICTURE", "ScreenImg", 880, 670}, {"PICTURE", "MenuImg", 200, 600},
        {"PICTURE", "scrimg", 880, 670},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedPicture picture = DecodeJpeg(EmbeddedBytes(c.type, c.name));
        EXPECT_EQ(picture.width, c.width);
        EXPECT_EQ(picture.height, c.height);
        ExpectOpaque(picture);
    }
}

// The smallest scale M/8 that still covers the wanted size; libjpeg rounds sizes up.
TEST(JpegDecoder, ReducedScaleIsTheSmallestThatCoversTheWantedSize) {
    struct Case {
        const char* picture;  // an embedded reward picture, or a fixture file
        int minWidth;
        int minHeight;
        int width;
        int height;
    };
    const Case cases[] = {
        {"IMG13", 0, 0, 1600, 1200},        // 0 x 0: full size
        {"IMG13", 657, 505, 800, 600},      // the reward window's frame
        {"IMG13", 800, 600, 800, 600},      // exactly half
        {"IMG13", 801, 600, 1000, 750},     // a pixel more than half: 5/8
        {"IMG13", 400, 300, 400, 300},      // exactly a quarter
        {"IMG13", 1, 1, 200, 150},          // never smaller than an eighth
        {"IMG13", 2000, 2000, 1600, 1200},  // never enlarged
        {"IMG13", 657, 0, 800, 600},        // one side alone decides
        {"IMG13", 0, 601, 1000, 750},
        {"IMG2", 657, 505, 800, 559},  // 700 x 490 at 7/8 would not cover the frame
        {"IMG1", 657, 505, 768, 576},  // 6/8; 640 x 480 at 5/8 would not
        {"IMG1", 512, 384, 512, 384},
        {"IMG1", -5, -5, 1024, 768},       // negative sizes ask for nothing
        {"odd-size.jpg", 19, 10, 19, 10},  // 37 x 19 halved, rounded up
        {"odd-size.jpg", 10, 5, 10, 5},    // a quarter
        {"odd-size.jpg", 5, 3, 5, 3},      // an eighth
        {"odd-size.jpg", 20, 10, 24, 12},  // 5/8: 23.1 x 11.9 rounded up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.picture) + " at least " + std::to_string(c.minWidth) + "x" +
                     std::to_string(c.minHeight));
        const std::string name = c.picture;
        const DecodedPicture picture =
            name.ends_with(".jpg")
                ? DecodeJpeg(ReadBytes(FixturePath(name)), c.minWidth, c.minHeight)
                : DecodeJpeg(EmbeddedBytes("JPEG", name), c.minWidth, c.minHeight);
        EXPECT_EQ(picture.width, c.width);
        EXPECT_EQ(picture.height, c.height);
        EXPECT_EQ(picture.pixels.size(),
                  static_cast<std::size_t>(c.width) * static_cast<std::size_t>(c.height));
    }
}

TEST(JpegDecoder, UnreadableDataFailsWithLibjpegsMessageCode) {
    const std::vector<std::byte> colours = ReadBytes(FixturePath("colours.jpg"));
    std::vector<std::byte> randomBytes(4096);
    std::mt19937 generator(20240601);
    for (std::byte& b : randomBytes) {
        b = static_cast<std::byte>(generator() & 0xfe);  // never 0xff: no marker at the start
    }
    std::vector<std::byte> twoFrames = colours;
    {
        // A second frame header in place of the first scan.
        const std::size_t frame = FindMarker(colours, 0xc0);
        const std::size_t scan = FindMarker(colours, 0xda);
        const std::size_t frameLength = (std::to_integer<std::size_t>(colours[frame + 2]) << 8) +
                                        std::to_integer<std::size_t>(colours[frame + 3]) + 2;
        twoFrames.insert(twoFrames.begin() + static_cast<std::ptrdiff_t>(scan),
                         colours.begin() + static_cast<std::ptrdiff_t>(frame),
                         colours.begin() + static_cast<std::ptrdiff_t>(frame + frameLength));
    }
    std::vector<std::byte> headerOnly(
        colours.begin(), colours.begin() + static_cast<std::ptrdiff_t>(FindMarker(colours, 0xda)));
    headerOnly.insert(headerOnly.end(), {std::byte{0xff}, std::byte{0xd9}});
    std::vector<std::byte> lossless = colours;
    lossless.at(FindMarker(colours, 0xc0) + 1) = std::byte{0xc3};

    struct Case {
        const char* what;
        std::vector<std::byte> data;
        int code;
    };
    const Case cases[] = {
        {"no data", {}, JERR_INPUT_EMPTY},
        {"random bytes", randomBytes, JERR_NO_SOI},
        {"a bitmap", ReadBytes(testing::AssetSourcePath("PICTURE/TileStrip.bmp")), JERR_NO_SOI},
        {"a WAVE file", ReadBytes(testing::AssetSourcePath("WAVE/ID_CLICK1.wav")), JERR_NO_SOI},
        {"one byte", Bytes({0xff}), JERR_NO_SOI},
        {"the start of image alone", Bytes({0xff, 0xd8}), JERR_NO_IMAGE},
        {"start and end of image", Bytes({0xff, 0xd8, 0xff, 0xd9}), JERR_NO_IMAGE},
        {"tables but no scan", headerOnly, JERR_SOF_NO_SOS},
        {"two frame headers", twoFrames, JERR_SOF_DUPLICATE},
        {"a lossless frame", lossless, JERR_SOF_UNSUPPORTED},
        {"a CMYK picture", ReadBytes(FixturePath("cmyk.jpg")), JERR_CONVERSION_NOTIMPL},
        {"a zero height", WithFrameSize(colours, 48, 0), JERR_EMPTY_IMAGE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectJpegError(c.data, c.code);
    }
}

// Corrupt or missing scan data is only a warning to libjpeg: the picture shows as far as its
// data goes, and the rest is filled in.
TEST(JpegDecoder, TruncatedPicturesShowWhatTheirDataHolds) {
    for (const char* name : {"IMG1", "IMG14"}) {  // baseline, progressive
        SCOPED_TRACE(name);
        const std::span<const std::byte> whole = EmbeddedBytes("JPEG", name);
        const DecodedPicture full = DecodeJpeg(whole);
        for (const std::size_t kept : {whole.size() / 2, whole.size() - 2, std::size_t{700}}) {
            SCOPED_TRACE("first " + std::to_string(kept) + " bytes");
            const DecodedPicture cut = DecodeJpeg(whole.first(kept));
            EXPECT_EQ(cut.width, full.width);
            EXPECT_EQ(cut.height, full.height);
            ExpectOpaque(cut);
        }
    }
    // In a baseline picture the rows before the cut are decoded exactly.
    const std::span<const std::byte> baseline = EmbeddedBytes("JPEG", "IMG1");
    const DecodedPicture full = DecodeJpeg(baseline);
    const DecodedPicture half = DecodeJpeg(baseline.first(baseline.size() / 2));
    const auto firstRows = static_cast<std::ptrdiff_t>(full.width) * 64;
    EXPECT_TRUE(
        std::equal(full.pixels.begin(), full.pixels.begin() + firstRows, half.pixels.begin()));
    EXPECT_NE(full.pixels, half.pixels);
}

TEST(JpegDecoder, AbsurdSizesAreRefusedBeforeDecoding) {
    const std::vector<std::byte> colours = ReadBytes(FixturePath("colours.jpg"));
    struct Case {
        int width;
        int height;
    };
    // Beyond 8192 on a side, or beyond 16 megapixels; 65535 is the format's own limit.
    for (const Case c :
         {Case{8193, 16}, Case{16, 8193}, Case{4097, 4096}, Case{8192, 8192}, Case{65535, 65535}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        ExpectJpegError(WithFrameSize(colours, c.width, c.height), JERR_IMAGE_TOO_BIG);
    }
    // Just inside the limits the missing data is filled in, as in a truncated file.
    const DecodedPicture wide = DecodeJpeg(WithFrameSize(colours, 8192, 16), 0, 0);
    EXPECT_EQ(wide.width, 8192);
    EXPECT_EQ(wide.height, 16);
}

// The first scan of a progressive file, repeated; libjpeg takes each repetition for a scan that
// refines nothing, and passes over the whole picture for it.
std::vector<std::byte> WithFirstScanRepeated(const std::vector<std::byte>& progressive, int times) {
    const std::size_t firstScan = FindMarker(progressive, 0xda);
    std::size_t scanEnd = firstScan + 2;
    // The scan's header and entropy-coded data run up to the next marker that is neither a
    // stuffed 0xff00 nor a restart marker.
    while (scanEnd + 1 < progressive.size()) {
        const auto next = std::to_integer<int>(progressive[scanEnd + 1]);
        if (progressive[scanEnd] == std::byte{0xff} && next != 0 && (next < 0xd0 || next > 0xd7)) {
            break;
        }
        ++scanEnd;
    }
    std::vector<std::byte> jpeg(progressive.begin(),
                                progressive.begin() + static_cast<std::ptrdiff_t>(firstScan));
    for (int i = 0; i < times; ++i) {
        jpeg.insert(jpeg.end(), progressive.begin() + static_cast<std::ptrdiff_t>(firstScan),
                    progressive.begin() + static_cast<std::ptrdiff_t>(scanEnd));
    }
    jpeg.insert(jpeg.end(), {std::byte{0xff}, std::byte{0xd9}});
    return jpeg;
}

// Each scan of a progressive picture is a pass over the whole picture; a file that repeats scans
// without end must not keep the decoder busy for minutes.
TEST(JpegDecoder, ProgressiveScansAreLimited) {
    const std::vector<std::byte> progressive = ReadBytes(FixturePath("colours-progressive.jpg"));
    const DecodedPicture many = DecodeJpeg(WithFirstScanRepeated(progressive, 500));
    EXPECT_EQ(many.width, 48);
    ExpectJpegError(WithFirstScanRepeated(progressive, 501), JERR_BAD_SCAN_SCRIPT);

    // A 16-megapixel picture may have 64 scans: each scan costs as much as 8 of a 2-megapixel one.
    const std::vector<std::byte> large = WithFrameSize(progressive, 4096, 4096, kProgressiveFrame);
    ExpectJpegError(WithFirstScanRepeated(large, 65), JERR_BAD_SCAN_SCRIPT);
}

TEST(JpegScanLimit, ShrinksWithThePicturesSize) {
    struct Case {
        unsigned long long pixels;
        int scans;
    };
    for (const Case c : {Case{0, 500}, Case{48 * 32, 500}, Case{1600 * 1200, 500},
                         Case{2048 * 1024, 500}, Case{2048 * 2048, 256}, Case{4096 * 4096, 64}}) {
        SCOPED_TRACE(c.pixels);
        EXPECT_EQ(detail::ScanLimitFor(c.pixels), c.scans);
    }
}

}  // namespace
}  // namespace zenthoria::assets
