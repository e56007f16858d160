/*
 * Decodes in stages, each relying on the one before: the icon directory gives the image's place,
 * the bitmap header its shape, and the shape the places of palette, colour rows and mask, which
 * follow one another. LittleEndian checks no bounds, so the size tests here must come before the
 * reads they cover. The pixel loop runs only once the end of the mask is known to lie inside the
 * image, and a failed test gives a null image.
 */
#include "ui/qt/icon_image.h"

#include <cstdint>

#include "ui/qt/little_endian.h"

namespace zenthoria::ui {
namespace {

constexpr std::size_t kDirectorySize = 6;  // reserved, type, count
constexpr std::size_t kEntrySize = 16;
constexpr std::uint32_t kIconType = 1;
constexpr std::uint32_t kInfoHeaderSize = 40;  // BITMAPINFOHEADER
constexpr std::uint32_t kUncompressed = 0;     // BI_RGB
constexpr std::int32_t kMaxEdge = 256;

std::size_t RowBytes(std::int32_t width, std::uint32_t bits) {
    // Rounds up to whole words: 32 pixels of 4 bits take 16 bytes, and 33 pixels of 1 bit take 8.
    return (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;  // whole 4-byte words
}

// The palette index of pixel x in a row of `bits` bits a pixel, the leftmost in the high bits.
std::uint32_t IndexAt(const std::byte* row, std::int32_t x, std::uint32_t bits) {
    const auto bit = static_cast<std::size_t>(x) * bits;
    const std::uint32_t byte = std::to_integer<std::uint32_t>(row[bit / 8]);
    // With 1, 4 or 8 bits a pixel never straddles two bytes. At 4 bits, x = 0 shifts by 4 for the
    // high half and x = 1 by 0 for the low half.
    return byte >> (8 - bits - bit % 8) & ((1U << bits) - 1);
}

}  // namespace

QImage DecodePaletteIcon(std::span<const std::byte> file) {
    if (file.size() < kDirectorySize + kEntrySize || LittleEndian(file, 0, 2) != 0 ||
        LittleEndian(file, 2, 2) != kIconType || LittleEndian(file, 4, 2) == 0) {
        return {};
    }
    const std::size_t size = LittleEndian(file, kDirectorySize + 8, 4);
    const std::size_t at = LittleEndian(file, kDirectorySize + 12, 4);
    // The order matters: with `at` known to be within the file, the subtraction cannot wrap below
    // zero, and the header is read only when there is room for it.
    if (at > file.size() || size > file.size() - at || size < kInfoHeaderSize ||
        LittleEndian(file, at, 4) != kInfoHeaderSize) {
        return {};
    }
    const auto width = static_cast<std::int32_t>(LittleEndian(file, at + 4, 4));
    // The stored height counts the colour rows and the mask rows.
    const auto doubleHeight = static_cast<std::int32_t>(LittleEndian(file, at + 8, 4));
    const std::uint32_t bits = LittleEndian(file, at + 14, 2);
    // A stored width or height of 2^31 or more has become negative by the cast and fails here, as
    // does a negative height. The edge limit also keeps the sizes computed below small.
    if (LittleEndian(file, at + 12, 2) != 1 || LittleEndian(file, at + 16, 4) != kUncompressed ||
        (bits != 1 && bits != 4 && bits != 8) || width <= 0 || width > kMaxEdge ||
        doubleHeight <= 0 || doubleHeight % 2 != 0 || doubleHeight / 2 > kMaxEdge) {
        return {};
    }
    const std::int32_t height = doubleHeight / 2;
    const std::uint32_t storedColours = LittleEndian(file, at + 32, 4);
    // Zero stands for the full palette, 16 colours at 4 bits.
    const std::uint32_t colours = storedColours != 0 ? storedColours : 1U << bits;
    if (colours > 1U << bits) {
        return {};
    }
    const std::size_t palette = at + kInfoHeaderSize;
    const std::size_t pixels = palette + std::size_t{4} * colours;
    const std::size_t mask = pixels + RowBytes(width, bits) * static_cast<std::size_t>(height);
    const std::size_t end = mask + RowBytes(width, 1) * static_cast<std::size_t>(height);
    // A 32 x 32 image in 16 colours needs 40 + 64 + 512 + 128 = 744 bytes from `at`.
    if (end > at + size) {
        return {};
    }
    QImage image(width, height, QImage::Format_ARGB32);
    if (image.isNull()) {
        return {};
    }
    // Rows are stored bottom-up. A set mask bit makes the pixel transparent; an index beyond the
    // palette shows black.
    for (std::int32_t y = 0; y < height; ++y) {
        const auto storedRow = static_cast<std::size_t>(height - 1 - y);
        const std::byte* colourRow = file.data() + pixels + storedRow * RowBytes(width, bits);
        const std::byte* maskRow = file.data() + mask + storedRow * RowBytes(width, 1);
        auto* target = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        for (std::int32_t x = 0; x < width; ++x) {
            const std::uint32_t index = IndexAt(colourRow, x, bits);
            std::uint32_t rgb = 0;
            if (index < colours) {
                // Stored blue, green, red, unused.
                const std::size_t entry = palette + std::size_t{4} * index;
                // Blue comes first and lands in the low byte, so the three bytes read as 0xRRGGBB,
                // the order ARGB32 keeps below its alpha.
                rgb = LittleEndian(file, entry, 3);
            }
            target[x] = IndexAt(maskRow, x, 1) != 0 ? 0U : 0xff000000U | rgb;
        }
    }
    return image;
}

}  // namespace zenthoria::ui
