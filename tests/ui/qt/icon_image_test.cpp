#include "ui/qt/icon_image.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cstdint>
#include <vector>

#include "assets/embedded_resources.h"

namespace zenthoria::ui {
namespace {

void PutLe(std::vector<std::byte>& file, std::size_t at, std::uint32_t value, std::size_t bytes) {
    for (std::size_t i = 0; i < bytes; ++i) {
        file[at + i] = static_cast<std::byte>(value >> (8 * i) & 0xff);
    }
}

// An icon of one 3 x 2 image of 4 bits a pixel with three palette colours: top row red, green,
// transparent; bottom row blue, red, an index beyond the palette. Rows are stored bottom-up,
// each padded to 4 bytes, colours first, then the mask.
std::vector<std::byte> SmallIcon() {
    constexpr std::size_t kImageAt = 22;
    constexpr std::size_t kImageSize = 40 + 3 * 4 + 2 * 4 + 2 * 4;
    std::vector<std::byte> file(kImageAt + kImageSize);
    PutLe(file, 2, 1, 2);  // an icon
    PutLe(file, 4, 1, 2);  // one image
    file[6] = std::byte{3};
    file[7] = std::byte{2};
    PutLe(file, 14, kImageSize, 4);
    PutLe(file, 18, kImageAt, 4);
    PutLe(file, kImageAt, 40, 4);
    PutLe(file, kImageAt + 4, 3, 4);
    PutLe(file, kImageAt + 8, 4, 4);  // colour rows and mask rows
    PutLe(file, kImageAt + 12, 1, 2);
    PutLe(file, kImageAt + 14, 4, 2);
    PutLe(file, kImageAt + 32, 3, 4);
    const std::size_t palette = kImageAt + 40;
    PutLe(file, palette, 0xff0000, 4);      // red: bytes blue, green, red, unused
    PutLe(file, palette + 4, 0x00ff00, 4);  // green
    PutLe(file, palette + 8, 0x0000ff, 4);  // blue
    const std::size_t colours = palette + 12;
    file[colours] = std::byte{0x20};      // bottom row: blue, red
    file[colours + 1] = std::byte{0x90};  // index 9: beyond the palette
    file[colours + 4] = std::byte{0x01};  // top row: red, green
    file[colours + 5] = std::byte{0x00};
    file[colours + 8 + 4] = std::byte{0x20};  // top row's mask: the third pixel
    return file;
}

TEST(PaletteIcon, ReadsColoursBottomUpWithTheMaskAsTransparency) {
    const QImage image = DecodePaletteIcon(SmallIcon());
    ASSERT_EQ(image.size(), QSize(3, 2));
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(1, 0), qRgb(0, 255, 0));
    EXPECT_EQ(qAlpha(image.pixel(2, 0)), 0);
    EXPECT_EQ(image.pixel(0, 1), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(1, 1), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(2, 1), qRgb(0, 0, 0));
}

TEST(PaletteIcon, GivesTheGamesIconAsQtsIconReaderDoes) {
    const auto bytes = assets::EmbeddedBytes("ICON", "MAINICON");
    QImage byQt;
    ASSERT_TRUE(byQt.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                                  static_cast<int>(bytes.size()), "ICO"));
    const QImage decoded = DecodePaletteIcon(bytes);
    EXPECT_EQ(decoded.size(), QSize(32, 32));
    EXPECT_EQ(decoded.convertToFormat(QImage::Format_ARGB32),
              byQt.convertToFormat(QImage::Format_ARGB32));
}

TEST(PaletteIcon, LeavesOtherIconsToQt) {
    std::vector<std::byte> fullColour = SmallIcon();
    PutLe(fullColour, 22 + 14, 32, 2);
    EXPECT_TRUE(DecodePaletteIcon(fullColour).isNull());

    std::vector<std::byte> truncated = SmallIcon();
    truncated.resize(truncated.size() - 1);
    EXPECT_TRUE(DecodePaletteIcon(truncated).isNull());

    std::vector<std::byte> cursor = SmallIcon();
    PutLe(cursor, 2, 2, 2);
    EXPECT_TRUE(DecodePaletteIcon(cursor).isNull());
}

}  // namespace
}  // namespace zenthoria::ui
