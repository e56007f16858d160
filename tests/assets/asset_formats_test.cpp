// Checks the format facts of every embedded asset by reading its headers directly: the windows,
// the picture decoder and the cue player rely on them (JPEG coding and size, WAVE coding and
// exact length, the tile strip's bitmap layout, the images of the program's icon and of the
// Windows icon beside it).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "assets/asset_error.h"
#include "assets/embedded_resources.h"
#include "test_files.h"

namespace zenthoria::assets {
namespace {

using Bytes = std::span<const std::byte>;

// Does no bounds check of its own: each caller first makes sure with Has, or through a size check,
// that the byte exists. The unsigned 32-bit result lets the readers below shift a byte up to 24
// bits without touching a sign bit.
std::uint32_t Byte(Bytes data, std::size_t at) {
    return std::to_integer<std::uint32_t>(data[at]);
}

// Reads past the end fail the test instead of reading out of bounds.
bool Has(Bytes data, std::size_t at, std::size_t count) {
    // Written as a subtraction because at + count could wrap around for a huge length field. The
    // first test keeps data.size() - at from wrapping in turn. With 10 bytes, at 8 and count 2
    // fit, count 3 does not, and at 11 fails at once.
    return at <= data.size() && count <= data.size() - at;
}

std::uint32_t Le16(Bytes data, std::size_t at) {
    // The shift binds tighter than the OR, so the bytes 34 12 give 0x1234.
    return Byte(data, at) | Byte(data, at + 1) << 8;
}

std::uint32_t Le32(Bytes data, std::size_t at) {
    // Needs four readable bytes. The low half comes first: F4 0B 00 00 gives 0x0BF4, which is
    // 3060.
    return Le16(data, at) | Le16(data, at + 2) << 16;
}

std::int32_t LeSigned32(Bytes data, std::size_t at) {
    // Bitmap heights are signed: a negative one means rows stored top-down. C4 FF FF FF becomes
    // -60 here rather than a huge positive number.
    return static_cast<std::int32_t>(Le32(data, at));
}

std::uint32_t Be16(Bytes data, std::size_t at) {
    // JPEG segments, the PNG signature and font headers store the high byte first: 03 00 gives
    // 768.
    return Byte(data, at) << 8 | Byte(data, at + 1);
}

// Test names: the asset's own name.
template <typename Case>
std::string NameOf(const ::testing::TestParamInfo<Case>& test) {
    // GoogleTest wants these names unique within one instantiation and made of letters, digits and
    // underscores, so an asset name with another character could not be used as it stands.
    return test.param.name;
}

// Copies exactly count bytes, zero bytes included, so a comparison must be with a string of the
// same length. The range must have been checked before.
std::string Text(Bytes data, std::size_t at, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += static_cast<char>(Byte(data, at + i));
    }
    return text;
}

// ---------------------------------------------------------------------------------------------
// JPEG

struct JpegFrame {
    bool jfif = false;         // a JFIF APP0 segment right after SOI
    std::uint32_t marker = 0;  // 0xC0 baseline, 0xC2 progressive
    std::uint32_t precision = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t components = 0;
    bool endsWithEoi = false;
};

// Walks the marker segments after the SOI marker up to the first frame header and copies its
// fields. The result is empty when SOI is missing, a segment runs past the end, or no frame header
// turns up. The frame header comes before the compressed scan data, so the walk never has to step
// through that.
std::optional<JpegFrame> ReadJpegFrame(Bytes data) {
    if (!Has(data, 0, 4) || Byte(data, 0) != 0xFF || Byte(data, 1) != 0xD8) {
        return std::nullopt;
    }
    JpegFrame frame;
    // The four bytes checked above keep these two subtractions from wrapping. EOI must be the very
    // last thing in the file: bytes after it leave the flag false.
    frame.endsWithEoi = Byte(data, data.size() - 2) == 0xFF && Byte(data, data.size() - 1) == 0xD9;
    std::size_t at = 2;
    while (Has(data, at, 4) && Byte(data, at) == 0xFF) {
        const std::uint32_t marker = Byte(data, at + 1);
        // The length field counts its own two bytes but not the two of the marker. That is why the
        // check starts at at + 2 and the step at the loop's end is 2 + length: a segment at 2 with
        // length 16 is followed by the marker at 20.
        const std::size_t length = Be16(data, at + 2);
        if (!Has(data, at + 2, length)) {
            return std::nullopt;
        }
        // Seven is the two length bytes and the five of the identifier. The explicit 5 keeps the
        // closing zero byte in the string, which a plain literal would lose.
        if (at == 2 && marker == 0xE0 && length >= 7 &&
            Text(data, at + 4, 5) == std::string("JFIF\0", 5)) {
            frame.jfif = true;
        }
        // Frame headers share the range C0 to CF with three markers of other meaning: C4 (Huffman
        // tables), C8 (reserved) and CC (arithmetic coding conditioning). Without the exclusions,
        // a Huffman table ahead of the frame header would be read as a picture size.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
            marker != 0xCC) {
            // Eight bytes are the length (2), precision (1), height (2), width (2) and component
            // count (1), so the last read, at + 9, stays inside the checked segment.
            if (length < 8) {
                return std::nullopt;
            }
            frame.marker = marker;
            frame.precision = Byte(data, at + 4);
            // The height is stored before the width.
            frame.height = Be16(data, at + 5);
            frame.width = Be16(data, at + 7);
            frame.components = Byte(data, at + 9);
            return frame;
        }
        at += 2 + length;
    }
    return std::nullopt;
}

struct JpegCase {
    const char* type;
    const char* name;
    std::uint32_t width;
    std::uint32_t height;
    bool progressive;
};

// GoogleTest finds this by the argument's type and prints it for a failing case, instead of the
// struct's raw bytes.
void PrintTo(const JpegCase& c, std::ostream* out) {
    *out << c.type << "/" << c.name;
}

class JpegAsset : public ::testing::TestWithParam<JpegCase> {};

TEST_P(JpegAsset, IsAnRgbJfifFileOfTheListedSizeAndCoding) {
    const JpegCase& c = GetParam();
    const std::optional<JpegFrame> frame = ReadJpegFrame(EmbeddedBytes(c.type, c.name));
    ASSERT_TRUE(frame.has_value()) << "no frame header found";
    EXPECT_TRUE(frame->jfif);
    EXPECT_EQ(frame->marker, c.progressive ? 0xC2u : 0xC0u)
        << "SOF" << (frame->marker - 0xC0) << " instead of " << (c.progressive ? "SOF2" : "SOF0");
    EXPECT_EQ(frame->width, c.width);
    EXPECT_EQ(frame->height, c.height);
    EXPECT_EQ(frame->components, 3u) << "a grey picture must still be stored as RGB";
    EXPECT_EQ(frame->precision, 8u);
    EXPECT_TRUE(frame->endsWithEoi) << "truncated";
}

// Test names carry the instantiation's prefix, so this list and the backgrounds share one test
// without clashing. The Unknown list at the end relies on IMG16 being the last: a picture added
// here as IMG17 makes that case fail.
INSTANTIATE_TEST_SUITE_P(
    Rewards, JpegAsset,
    ::testing::Values(
        JpegCase{"JPEG", "IMG1", 1024, 768, false}, JpegCase{"JPEG", "IMG2", 800, 559, false},
        JpegCase{"JPEG", "IMG3", 1024, 768, false}, JpegCase{"JPEG", "IMG4", 1024, 768, false},
        JpegCase{"JPEG", "IMG5", 1024, 768, false}, JpegCase{"JPEG", "IMG6", 1024, 768, false},
        JpegCase{"JPEG", "IMG7", 1024, 768, false}, JpegCase{"JPEG", "IMG8", 1024, 768, false},
        JpegCase{"JPEG", "IMG9", 1024, 768, false}, JpegCase{"JPEG", "IMG10", 1024, 768, false},
        JpegCase{"JPEG", "IMG11", 1024, 768, false}, JpegCase{"JPEG", "IMG12", 1024, 768, false},
        JpegCase{"JPEG", "IMG13", 1600, 1200, true}, JpegCase{"JPEG", "IMG14", 1024, 768, true},
        JpegCase{"JPEG", "IMG15", 1024, 768, false}, JpegCase{"JPEG", "IMG16", 1024, 768, false}),
    NameOf<JpegCase>);

INSTANTIATE_TEST_SUITE_P(Backgrounds, JpegAsset,
                         ::testing::Values(JpegCase{"PICTURE", "ScreenImg", 880, 670, true},
                                           JpegCase{"PICTURE", "MenuImg", 200, 600, true},
                                           JpegCase{"PICTURE", "scrimg", 880, 670, true}),
                         NameOf<JpegCase>);

// ---------------------------------------------------------------------------------------------
// WAVE

struct WaveChunks {
    // The three spans are views into the file's bytes and must not outlive them. A chunk that was
    // not found stays empty, and of two with the same id the later one wins.
    std::optional<Bytes> fmt;
    std::optional<Bytes> fact;
    std::optional<Bytes> data;
    bool riffSizeMatches = false;
};

// A file without the RIFF and WAVE marks gives no chunks at all, which the test's first assertion
// catches. A chunk that claims more bytes than are left ends the walk, and those found before it
// are kept.
WaveChunks ReadWaveChunks(Bytes file) {
    WaveChunks chunks;
    if (!Has(file, 0, 12) || Text(file, 0, 4) != "RIFF" || Text(file, 8, 4) != "WAVE") {
        return chunks;
    }
    // The RIFF size leaves out the eight bytes of its own id and size field.
    chunks.riffSizeMatches = Le32(file, 4) == file.size() - 8;
    std::size_t at = 12;
    while (Has(file, at, 8)) {
        const std::string id = Text(file, at, 4);
        const std::size_t size = Le32(file, at + 4);
        if (!Has(file, at + 8, size)) {
            break;
        }
        // The body starts after the chunk's id and size, so offsets into fmt and fact count from
        // 0.
        const Bytes body = file.subspan(at + 8, size);
        if (id == "fmt ") {
            chunks.fmt = body;
        } else if (id == "fact") {
            chunks.fact = body;
        } else if (id == "data") {
            chunks.data = body;
        }
        // If the last chunk is odd and its padding byte is absent, this lands one past the end;
        // Has then returns false and the loop stops.
        at += 8 + size + (size & 1);  // chunks are padded to an even length
    }
    return chunks;
}

constexpr std::uint32_t kPcm = 1;
constexpr std::uint32_t kMsAdpcm = 2;

struct WaveCase {
    const char* name;
    std::uint32_t formatTag;
    std::uint32_t rate;
    std::uint32_t milliseconds;
};

void PrintTo(const WaveCase& c, std::ostream* out) {
    *out << c.name;
}

// The length to the millisecond: round(seconds x rate) samples.
std::uint32_t ExpectedSamples(const WaveCase& c) {
    // Adding 500 rounds to the nearest sample: 325 ms at 22050 Hz is 7166250 + 500, divided by
    // 1000, so 7166. The product must fit in 32 bits, which at 22050 Hz holds up to about 194
    // seconds.
    return (c.milliseconds * c.rate + 500) / 1000;
}

class WaveAsset : public ::testing::TestWithParam<WaveCase> {};

TEST_P(WaveAsset, IsMonoInItsCodingAndExactlyItsLength) {
    const WaveCase& c = GetParam();
    const Bytes file = EmbeddedBytes("WAVE", c.name);
    const WaveChunks chunks = ReadWaveChunks(file);
    ASSERT_TRUE(chunks.fmt && chunks.data) << "not a RIFF WAVE file with fmt and data chunks";
    EXPECT_TRUE(chunks.riffSizeMatches);
    const Bytes fmt = *chunks.fmt;
    // The sixteen bytes common to both codings, up to the bits per sample at 14.
    ASSERT_GE(fmt.size(), 16u);
    EXPECT_EQ(Le16(fmt, 0), c.formatTag);
    EXPECT_EQ(Le16(fmt, 2), 1u) << "mono";
    EXPECT_EQ(Le32(fmt, 4), c.rate);
    const std::uint32_t blockAlign = Le16(fmt, 12);
    const std::uint32_t bits = Le16(fmt, 14);
    const std::uint32_t samples = ExpectedSamples(c);

    // With one channel of 8 bits, a block is one byte, so the byte rate equals the sample rate and
    // the data size equals the sample count: ID_CLICK1, 117 ms at 11025 Hz, has 1290 of each.
    if (c.formatTag == kPcm) {
        EXPECT_EQ(bits, 8u);
        EXPECT_EQ(blockAlign, 1u);
        EXPECT_EQ(Le32(fmt, 8), c.rate) << "bytes per second";
        EXPECT_EQ(chunks.data->size(), samples) << "one byte a sample";
        return;
    }
    // A mono block has a 7-byte header that already holds two samples, and each of the other 505
    // bytes holds two more: 2 + 1010 = 1012 samples in 512 bytes.
    EXPECT_EQ(bits, 4u);
    EXPECT_EQ(blockAlign, 512u);
    ASSERT_GE(fmt.size(), 20u) << "no ADPCM extension";
    EXPECT_EQ(Le16(fmt, 18), 1012u) << "samples per block";
    // The data size gives only whole blocks of 1012 samples, so it cannot tell where the sound
    // ends in the last one.
    ASSERT_TRUE(chunks.fact.has_value()) << "the true length of ADPCM lives in the fact chunk";
    ASSERT_GE(chunks.fact->size(), 4u);
    EXPECT_EQ(Le32(*chunks.fact, 0), samples);
    // Rounds up to whole blocks: the 7166 samples of ID_CLICK2 fill seven and begin an eighth, so
    // its data is 8 * 512 = 4096 bytes.
    const std::size_t blocks = (samples + 1011) / 1012;  // the last block is padded
    EXPECT_EQ(chunks.data->size(), blocks * 512);
}

INSTANTIATE_TEST_SUITE_P(Cues, WaveAsset,
                         ::testing::Values(WaveCase{"ID_CLICK1", kPcm, 11025, 117},
                                           WaveCase{"ID_CLICK2", kMsAdpcm, 22050, 325},
                                           WaveCase{"ID_LAUGH0", kMsAdpcm, 22050, 1672},
                                           WaveCase{"ID_LAUGH1", kMsAdpcm, 22050, 836},
                                           WaveCase{"ID_LAUGH2", kMsAdpcm, 22050, 1161},
                                           WaveCase{"ID_FIN", kMsAdpcm, 22050, 1858},
                                           WaveCase{"ID_FIN2", kPcm, 22050, 4989}),
                         NameOf<WaveCase>);

// ---------------------------------------------------------------------------------------------
// Tile strip

constexpr std::size_t kTile = 60;
constexpr std::size_t kTiles = 51;
// 51 tiles of 60 pixels at 3 bytes each. Bitmap rows are padded to a multiple of 4, which 9180
// already is, so no padding follows a row.
constexpr std::size_t kStride = 9180;

TEST(TileStrip, IsAnUncompressedBottomUp24BitBitmapOf51Tiles) {
    const Bytes file = EmbeddedBytes("PICTURE", "TileStrip");
    // The file header (14 bytes) and the BITMAPINFOHEADER (40) hold every field read below.
    ASSERT_TRUE(Has(file, 0, 54));
    EXPECT_EQ(Text(file, 0, 2), "BM");
    EXPECT_EQ(Le32(file, 2), file.size()) << "file size field";
    const std::size_t pixels = Le32(file, 10);
    EXPECT_EQ(Le32(file, 14), 40u) << "BITMAPINFOHEADER";
    EXPECT_EQ(LeSigned32(file, 18), 3060);
    EXPECT_EQ(LeSigned32(file, 22), 60) << "positive height: rows stored bottom-up";
    EXPECT_EQ(Le16(file, 26), 1u) << "planes";
    EXPECT_EQ(Le16(file, 28), 24u) << "bits per pixel";
    EXPECT_EQ(Le32(file, 30), 0u) << "BI_RGB, no compression";
    EXPECT_EQ(file.size() - pixels, kStride * kTile) << "60 rows of 9180 bytes";
}

// Two equal tiles would make two pairs that look like one.
TEST(TileStrip, EveryTileDiffersFromEveryOther) {
    const Bytes file = EmbeddedBytes("PICTURE", "TileStrip");
    ASSERT_TRUE(Has(file, 0, 54));
    const std::size_t pixels = Le32(file, 10);
    // Covers every subspan the loops take; a subspan beyond the end would be undefined behaviour.
    ASSERT_TRUE(Has(file, pixels, kStride * kTile));
    std::set<std::vector<std::byte>> seen;
    for (std::size_t tile = 0; tile < kTiles; ++tile) {
        std::vector<std::byte> picture;
        for (std::size_t row = 0; row < kTile; ++row) {
            // One tile's 180 bytes of one row: row 1 of tile 2 starts 9180 + 360 bytes into the
            // pixels. The rows come bottom-up, but in the same order for every tile, so the
            // comparison holds.
            const Bytes line = file.subspan(pixels + row * kStride + tile * kTile * 3, kTile * 3);
            picture.insert(picture.end(), line.begin(), line.end());
        }
        // The insertion fails when an earlier tile had the same bytes. The loop goes on after a
        // failure, so each repeat is reported.
        EXPECT_TRUE(seen.insert(std::move(picture)).second) << "tile " << tile << " repeats";
    }
}

// ---------------------------------------------------------------------------------------------
// Icon and fonts

// The 16-colour 32x32 image of the directory entry at `entry`: its entry and its bitmap.
void ExpectSixteenColour32By32(Bytes file, std::size_t entry) {
    // An icon file has a 6-byte header and then 16-byte directory entries: entry 0 is at 6, entry
    // 1 at 22.
    const std::size_t at = 6 + 16 * entry;
    ASSERT_TRUE(Has(file, at, 16));
    EXPECT_EQ(Byte(file, at), 32u);
    EXPECT_EQ(Byte(file, at + 1), 32u);
    EXPECT_EQ(Byte(file, at + 2), 16u) << "colour count";
    EXPECT_EQ(Le16(file, at + 6), 4u) << "bits per pixel";
    const std::size_t size = Le32(file, at + 8);
    // Counted from the start of the file, not from the directory.
    const std::size_t offset = Le32(file, at + 12);
    ASSERT_TRUE(Has(file, offset, size));
    ASSERT_GE(size, 40u);
    EXPECT_EQ(Le32(file, offset), 40u) << "BITMAPINFOHEADER, not PNG";
    EXPECT_EQ(LeSigned32(file, offset + 4), 32);
    // An icon's bitmap header gives twice the picture's height, since the mask's rows follow the
    // colour rows.
    EXPECT_EQ(LeSigned32(file, offset + 8), 64) << "colour bitmap and AND mask";
    EXPECT_EQ(Le16(file, offset + 14), 4u);
    EXPECT_EQ(Le32(file, offset + 16), 0u) << "no compression";
    // header, 16 palette entries, 32 rows of 16 bytes of colour and 32 rows of 4 bytes of mask
    EXPECT_EQ(size, 40u + 16 * 4 + 32 * 16 + 32 * 4);
}

// The bytes of the image of the directory entry at `entry`.
Bytes IconImage(Bytes file, std::size_t entry) {
    const std::size_t at = 6 + 16 * entry;
    // An entry or image outside the file gives an empty span, so callers must tell that apart from
    // a real image. The result is a view of the file's bytes.
    if (!Has(file, at, 16) || !Has(file, Le32(file, at + 12), Le32(file, at + 8))) {
        return {};
    }
    return file.subspan(Le32(file, at + 12), Le32(file, at + 8));
}

// The program's icon, on both front ends, is the one image, 32 x 32 in 16 colours.
TEST(MainIcon, HoldsOne32By32ImageIn16Colours) {
    const Bytes file = EmbeddedBytes("ICON", "MAINICON");
    ASSERT_TRUE(Has(file, 0, 6));
    EXPECT_EQ(Le16(file, 0), 0u);
    EXPECT_EQ(Le16(file, 2), 1u) << "icon, not cursor";
    EXPECT_EQ(Le16(file, 4), 1u) << "one image";
    ExpectSixteenColour32By32(file, 0);
    // The offset and size fields of entry 0, at 6 + 12 and 6 + 8.
    EXPECT_EQ(Le32(file, 18) + Le32(file, 14), file.size()) << "nothing after the image";
}

// The icon of the installer, the Start-menu shortcut and the Apps entry (packaging/windows): the
// program's own image first, for screens of 16 colours, then the same drawing in full colour.
TEST(WindowsIcon, StartsWithTheProgramsOwnImage) {
    const std::vector<std::byte> file = testing::ReadBytes(ZENTHORIA_WINDOWS_ICON);
    ASSERT_TRUE(Has(file, 0, 6));
    EXPECT_EQ(Le16(file, 0), 0u);
    EXPECT_EQ(Le16(file, 2), 1u) << "icon, not cursor";
    ExpectSixteenColour32By32(file, 0);
    const Bytes own = IconImage(EmbeddedBytes("ICON", "MAINICON"), 0);
    const Bytes first = IconImage(file, 0);
    // Two empty spans would compare equal, so an unreadable image must be ruled out first.
    EXPECT_TRUE(!own.empty() && std::equal(own.begin(), own.end(), first.begin(), first.end()));
}

// Windows draws that icon from 16 to 256 pixels and picks the image that fits: each size has its
// own full-colour image, so none is blown up from 32 pixels.
TEST(WindowsIcon, HoldsAFullColourImageForEverySizeWindowsDraws) {
    const std::vector<std::byte> file = testing::ReadBytes(ZENTHORIA_WINDOWS_ICON);
    ASSERT_TRUE(Has(file, 0, 6));
    const std::size_t count = Le16(file, 4);
    // Checks the whole directory at once, so the loop can read any entry without a check of its
    // own.
    ASSERT_TRUE(Has(file, 6, 16 * count));
    std::vector<std::size_t> edges;
    // Entry 0 is the 16-colour image, which the test above covers.
    for (std::size_t entry = 1; entry < count; ++entry) {
        const std::size_t at = 6 + 16 * entry;
        // The width field is one byte and cannot hold 256; the format writes 0 for it.
        const std::size_t edge = Byte(file, at) == 0 ? 256u : Byte(file, at);
        SCOPED_TRACE(std::to_string(edge) + " px");
        EXPECT_EQ(Byte(file, at + 1), Byte(file, at)) << "square";
        EXPECT_EQ(Le16(file, at + 6), 32u) << "bits per pixel";
        const std::size_t size = Le32(file, at + 8);
        const std::size_t offset = Le32(file, at + 12);
        ASSERT_TRUE(Has(file, offset, size));
        // Only the 256-pixel image is expected as PNG, told by the first four bytes of its
        // signature, 89 50 4E 47. The smaller ones must be plain bitmaps.
        if (edge == 256) {
            EXPECT_EQ(Be16(file, offset), 0x8950u) << "PNG-compressed";
            EXPECT_EQ(Be16(file, offset + 2), 0x4E47u) << "PNG-compressed";
        } else {
            EXPECT_EQ(Le32(file, offset), 40u) << "BITMAPINFOHEADER";
            EXPECT_EQ(LeSigned32(file, offset + 4), static_cast<std::int32_t>(edge));
            EXPECT_EQ(Le16(file, offset + 14), 32u);
        }
        edges.push_back(edge);
    }
    // Compares the order as well as the sizes, so a new size must be added here in its place in
    // the file.
    EXPECT_EQ(edges, (std::vector<std::size_t>{16, 20, 24, 32, 40, 48, 64, 256}));
}

class FontAsset : public ::testing::TestWithParam<const char*> {};

TEST_P(FontAsset, IsATrueTypeFont) {
    const Bytes file = EmbeddedBytes("FONT", GetParam());
    ASSERT_TRUE(Has(file, 0, 12));
    // The font stores 00 01 00 00 high byte first. Read low byte first, as here, that is
    // 0x00000100 and not 0x00010000.
    EXPECT_EQ(Le32(file, 0), 0x00000100u) << "sfnt version 1.0";
    EXPECT_GT(Be16(file, 4), 0u) << "table count";
}

INSTANTIATE_TEST_SUITE_P(Tahoma, FontAsset, ::testing::Values("tahoma", "tahomabd"));

// ---------------------------------------------------------------------------------------------
// Unknown names

struct MissingCase {
    const char* type;
    const char* name;
};

void PrintTo(const MissingCase& c, std::ostream* out) {
    *out << c.type << "/" << c.name;
}

class MissingAsset : public ::testing::TestWithParam<MissingCase> {};

TEST_P(MissingAsset, ThrowsResourceNotFound) {
    const MissingCase& c = GetParam();
    // Caught by hand rather than with EXPECT_THROW because the message is checked too. An
    // exception of another type leaves the test body, and GoogleTest reports it as a failure.
    try {
        EmbeddedBytes(c.type, c.name);
        FAIL() << "found " << c.type << "/" << c.name;
    } catch (const AssetError& error) {
        // The view makes this a comparison of characters, not of pointers. The message carries the
        // name alone, without the type.
        EXPECT_EQ(std::string_view(error.what()), "Resource " + std::string(c.name) + " not found");
    }
}

// A lookup has to match type and name together: IMG1 exists as a JPEG and ID_FIN as a WAVE, yet
// neither may be found under the other's type.
INSTANTIATE_TEST_SUITE_P(
    Unknown, MissingAsset,
    ::testing::Values(MissingCase{"JPEG", "IMG17"},      // one past the last reward picture
                      MissingCase{"JPEG", "IMG0"},       // a picture counter that never advanced
                      MissingCase{"WAVE", "ID_LAUGH3"},  // a match cue number out of range
                      MissingCase{"WAVE", "IMG1"},       // a name of another type
                      MissingCase{"JPEG", "ID_FIN"}));

}  // namespace
}  // namespace zenthoria::assets
