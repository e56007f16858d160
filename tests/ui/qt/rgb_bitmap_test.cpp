/*
 * Checks DecodeRgbBitmap on bitmaps built byte by byte and against Qt's own BMP reader.
 * SmallBitmap writes a valid 24-bit file through PutLe, and ExpectSmallBitmapColours checks what
 * is decoded from it. The refusal tests spoil one thing in that file, or pass no bytes, and expect
 * a null image.
 */
#include "ui/qt/rgb_bitmap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "assets/embedded_resources.h"

namespace zenthoria::ui {
namespace {

// Writes the low byte first: 54 in four bytes becomes 36 00 00 00 in hex. The range must lie
// inside the file, and bytes must not exceed 4, since a 32-bit shift is undefined.
void PutLe(std::vector<std::byte>& file, std::size_t at, std::uint32_t value, std::size_t bytes) {
    for (std::size_t i = 0; i < bytes; ++i) {
        file[at + i] = static_cast<std::byte>(value >> (8 * i) & 0xff);
    }
}

// A 3 x 2 bitmap: rows of 9 bytes padded to 12. Top row red, green, blue; bottom row white,
// black, grey. With a negative height the rows are stored top-down.
std::vector<std::byte> SmallBitmap(bool topDown) {
    std::vector<std::byte> file(54 + 2 * 12);
    file[0] = std::byte{'B'};
    file[1] = std::byte{'M'};
    PutLe(file, 2, static_cast<std::uint32_t>(file.size()), 4);
    PutLe(file, 10, 54, 4);
    PutLe(file, 14, 40, 4);
    PutLe(file, 18, 3, 4);
    // As unsigned, -2 is 0xfffffffe, the same four bytes a signed height of -2 has.
    PutLe(file, 22, topDown ? static_cast<std::uint32_t>(-2) : 2u, 4);
    PutLe(file, 26, 1, 2);
    PutLe(file, 28, 24, 2);
    const std::uint8_t top[9] = {0, 0, 255, 0, 255, 0, 255, 0, 0};  // blue, green, red bytes
    const std::uint8_t bottom[9] = {255, 255, 255, 0, 0, 0, 128, 128, 128};
    // Bottom-up, the top row comes second, at 66. The three padding bytes after each row stay
    // zero.
    const std::size_t topAt = 54 + (topDown ? 0 : 12);
    const std::size_t bottomAt = 54 + (topDown ? 12 : 0);
    for (std::size_t i = 0; i < 9; ++i) {
        file[topAt + i] = std::byte{top[i]};
        file[bottomAt + i] = std::byte{bottom[i]};
    }
    return file;
}

void ExpectSmallBitmapColours(const QImage& image) {
    ASSERT_EQ(image.size(), QSize(3, 2));
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(1, 0), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(2, 0), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(0, 1), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(1, 1), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(2, 1), qRgb(128, 128, 128));
}

TEST(RgbBitmap, ReadsBottomUpRowsWithTheirPadding) {
    ExpectSmallBitmapColours(DecodeRgbBitmap(SmallBitmap(false)));
}

TEST(RgbBitmap, ReadsTopDownRows) {
    ExpectSmallBitmapColours(DecodeRgbBitmap(SmallBitmap(true)));
}

TEST(RgbBitmap, GivesTheTileStripAsQtReadsIt) {
    const auto bytes = assets::EmbeddedBytes("PICTURE", "TileStrip");
    QImage byQt;
    ASSERT_TRUE(byQt.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                                  static_cast<int>(bytes.size()), "BMP"));
    const QImage decoded = DecodeRgbBitmap(bytes);
    // Images of different formats can compare unequal, so Qt's is converted first.
    EXPECT_EQ(decoded, byQt.convertToFormat(QImage::Format_RGB32));
}

TEST(RgbBitmap, LeavesOtherBitmapsToQt) {
    std::vector<std::byte> paletted = SmallBitmap(false);
    PutLe(paletted, 28, 8, 2);
    EXPECT_TRUE(DecodeRgbBitmap(paletted).isNull());

    std::vector<std::byte> compressed = SmallBitmap(false);
    PutLe(compressed, 30, 1, 4);
    EXPECT_TRUE(DecodeRgbBitmap(compressed).isNull());
}

TEST(RgbBitmap, RefusesCutPixelsAndBadHeaders) {
    std::vector<std::byte> cut = SmallBitmap(false);
    // Only the last padding byte goes: 77 bytes remain and the colours end at 75, so even the last
    // row needs its padding.
    cut.resize(cut.size() - 1);
    EXPECT_TRUE(DecodeRgbBitmap(cut).isNull());

    std::vector<std::byte> pastTheEnd = SmallBitmap(false);
    // In 32 bits this offset plus 24 pixel bytes wraps round to 8, which would seem to fit the
    // file.
    PutLe(pastTheEnd, 10, 0xfffffff0u, 4);
    EXPECT_TRUE(DecodeRgbBitmap(pastTheEnd).isNull());

    std::vector<std::byte> noWidth = SmallBitmap(false);
    PutLe(noWidth, 18, 0, 4);
    EXPECT_TRUE(DecodeRgbBitmap(noWidth).isNull());

    EXPECT_TRUE(DecodeRgbBitmap(std::span<const std::byte>()).isNull());
}

}  // namespace
}  // namespace zenthoria::ui
