/*
 * Checks a bitmap's headers, then its dimensions and pixel offset, and only then copies the rows
 * into a new 32-bit image. Each failed check, like a failed allocation, returns a null image. The
 * copying loop relies on these checks and tests no bounds of its own.
 */
#include "ui/qt/rgb_bitmap.h"

#include <cstdint>
#include <cstdlib>

#include "ui/qt/little_endian.h"

namespace zenthoria::ui {
namespace {

constexpr std::size_t kHeadersSize = 54;  // file header and BITMAPINFOHEADER
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kUncompressed = 0;  // BI_RGB
constexpr std::int64_t kMaxEdge = 32768;

}  // namespace

QImage DecodeRgbBitmap(std::span<const std::byte> file) {
    if (file.size() < kHeadersSize || file[0] != std::byte{'B'} || file[1] != std::byte{'M'} ||
        LittleEndian(file, 14, 4) != kInfoHeaderSize || LittleEndian(file, 26, 2) != 1 ||
        LittleEndian(file, 28, 2) != 24 || LittleEndian(file, 30, 4) != kUncompressed) {
        return {};
    }
    const auto width = static_cast<std::int32_t>(LittleEndian(file, 18, 4));
    const auto storedHeight = static_cast<std::int32_t>(LittleEndian(file, 22, 4));
    // Widened before abs, since the lowest 32-bit value has no positive counterpart in 32 bits.
    const std::int64_t height = std::abs(static_cast<std::int64_t>(storedHeight));
    if (width <= 0 || width > kMaxEdge || height == 0 || height > kMaxEdge) {
        return {};
    }
    // Rows are padded to whole 4-byte words; a positive height stores them bottom-up.
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
    const std::size_t pixels = LittleEndian(file, 10, 4);
    const auto rows = static_cast<std::size_t>(height);
    // The offset must be known to lie within the file before it is subtracted, or the unsigned
    // difference would wrap round. A width of 5 gives a stride of 16, so 40 bytes after the offset
    // hold 2 rows, and a height of 3 is refused.
    if (pixels < kHeadersSize || pixels > file.size() || (file.size() - pixels) / stride < rows) {
        return {};
    }
    QImage image(width, static_cast<int>(height), QImage::Format_RGB32);
    if (image.isNull()) {
        return {};
    }
    for (std::size_t y = 0; y < rows; ++y) {
        // With 3 rows stored bottom-up, image row 0 comes from stored row 2.
        const std::size_t storedRow = storedHeight > 0 ? rows - 1 - y : y;
        const std::byte* source = file.data() + pixels + storedRow * stride;
        auto* target = reinterpret_cast<std::uint32_t*>(image.scanLine(static_cast<int>(y)));
        for (std::int32_t x = 0; x < width; ++x, source += 3) {
            // Stored blue, green, red.
            target[x] = 0xff000000u | std::to_integer<std::uint32_t>(source[2]) << 16 |
                        std::to_integer<std::uint32_t>(source[1]) << 8 |
                        std::to_integer<std::uint32_t>(source[0]);
        }
    }
    return image;
}

}  // namespace zenthoria::ui
