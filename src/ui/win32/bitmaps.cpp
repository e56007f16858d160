/*
 * Builds DIB sections from decoded pictures or BMP data, scales them and draws them. Each new
 * bitmap comes from NewSection, which throws instead of returning an empty handle. The loaders
 * copy pixels straight into the section's memory, while the stretching functions draw from one
 * BitmapSurface to another.
 */
#include "ui/win32/bitmaps.h"

#include <cstdint>
#include <cstring>

#include "assets/asset_error.h"

namespace zenthoria::ui::win32 {
namespace {

BITMAPINFO TopDownInfo(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // negative: rows top to bottom, as the decoder gives them
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// The address put in `bits` belongs to the section and is valid only as long as the bitmap lives.
BitmapHandle NewSection(const BITMAPINFO& info, void** bits) {
    BitmapHandle bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0));
    if (!bitmap || *bits == nullptr) {
        throw assets::AssetError("Out of system resources");
    }
    return bitmap;
}

[[noreturn]] void NotABitmap() {
    throw assets::AssetError("The card pictures cannot be read");
}

}  // namespace

// The section is sized by width and height but the copy by the pixel count, so the two must agree.
// Rows of 32-bit pixels need no padding, hence one copy for the whole picture.
BitmapHandle BitmapFromPicture(const assets::DecodedPicture& picture) {
    const BITMAPINFO info = TopDownInfo(picture.width, picture.height);
    void* bits = nullptr;
    BitmapHandle bitmap = NewSection(info, &bits);
    // 0xffRRGGBB words are the B, G, R, A bytes a 32-bit DIB holds.
    std::memcpy(bits, picture.pixels.data(), picture.pixels.size() * sizeof(std::uint32_t));
    GdiFlush();
    return bitmap;
}

BitmapHandle BitmapFromBmpFile(std::span<const std::byte> file) {
    BITMAPFILEHEADER fileHeader{};
    BITMAPINFOHEADER infoHeader{};
    if (file.size() < sizeof(fileHeader) + sizeof(infoHeader)) {
        NotABitmap();
    }
    // Copied out because the bytes in the span need not be aligned for the header structs.
    std::memcpy(&fileHeader, file.data(), sizeof(fileHeader));
    std::memcpy(&infoHeader, file.data() + sizeof(fileHeader), sizeof(infoHeader));
    const long long width = infoHeader.biWidth;
    // Widened before negating: the lowest 32-bit value has no positive counterpart in 32 bits.
    const long long height = infoHeader.biHeight < 0 ? -static_cast<long long>(infoHeader.biHeight)
                                                     : infoHeader.biHeight;
    if (fileHeader.bfType != 0x4d42 || infoHeader.biSize < sizeof(infoHeader) ||
        infoHeader.biBitCount != 24 || infoHeader.biCompression != BI_RGB || width <= 0 ||
        height <= 0 || width > 65536 || height > 65536) {
        NotABitmap();
    }
    // Rows are padded to a multiple of 4 bytes: width 5 gives 15 bytes, stored as 16. At the size
    // limits stride * height is 196608 * 65536, too much for 32 bits.
    const long long stride = (width * 3 + 3) / 4 * 4;
    // The offset is tested first, since the unsigned subtraction after it would wrap round.
    if (fileHeader.bfOffBits > file.size() ||
        static_cast<long long>(file.size() - fileHeader.bfOffBits) < stride * height) {
        NotABitmap();
    }
    BITMAPINFO info{};
    info.bmiHeader = infoHeader;
    // Longer header versions begin with these same fields; only those are kept, so the size must
    // say so. The height keeps its sign, so rows can be copied in file order either way up.
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    void* bits = nullptr;
    BitmapHandle bitmap = NewSection(info, &bits);
    std::memcpy(bits, file.data() + fileHeader.bfOffBits,
                static_cast<std::size_t>(stride * height));
    GdiFlush();
    return bitmap;
}

namespace {

// A copy of the source area into the target area, smoothed by GDI's HALFTONE scaler.
void Stretch(HDC target, RECT to, HDC source, RECT from) {
    StretchBlt(target, to.left, to.top, to.right - to.left, to.bottom - to.top, source, from.left,
               from.top, from.right - from.left, from.bottom - from.top, SRCCOPY);
}

BitmapHandle NewBitmap(SIZE size) {
    const BITMAPINFO info = TopDownInfo(size.cx, size.cy);
    void* bits = nullptr;
    return NewSection(info, &bits);
}

// A target surface set up for smooth scaling.
void UseHalftone(HDC target) {
    SetStretchBltMode(target, HALFTONE);
    SetBrushOrgEx(target, 0, 0, nullptr);  // HALFTONE asks for it to be set after
}

}  // namespace

SIZE BitmapSize(HBITMAP bitmap) {
    BITMAP description{};
    GetObjectA(bitmap, sizeof(description), &description);
    return {description.bmWidth, description.bmHeight};
}

BitmapHandle StretchedBitmap(HBITMAP source, SIZE size) {
    const SIZE sourceSize = BitmapSize(source);
    BitmapHandle stretched = NewBitmap(size);
    {
        // The inner scope ends both surfaces before the bitmap is flushed and returned.
        const BitmapSurface from(source);
        const BitmapSurface to(stretched.get());
        UseHalftone(to.Context());
        Stretch(to.Context(), {0, 0, size.cx, size.cy}, from.Context(),
                {0, 0, sourceSize.cx, sourceSize.cy});
    }
    GdiFlush();
    return stretched;
}

BitmapHandle StretchedBitmap(const assets::DecodedPicture& picture, SIZE size) {
    // The temporary bitmap lives until the full expression ends, so its handle stays valid
    // throughout the stretch.
    return StretchedBitmap(BitmapFromPicture(picture).get(), size);
}

BitmapHandle StretchedTiles(HBITMAP strip, int tileSize, SIZE cell) {
    // Division drops an incomplete last tile: a strip 100 wide with 16-pixel tiles gives 6. With
    // cells 24 wide, tile 2 goes from x 32..48 to 48..72. tileSize must not be 0.
    const int tiles = BitmapSize(strip).cx / tileSize;
    BitmapHandle stretched = NewBitmap({tiles * cell.cx, cell.cy});
    {
        const BitmapSurface from(strip);
        const BitmapSurface to(stretched.get());
        UseHalftone(to.Context());
        for (int tile = 0; tile < tiles; ++tile) {
            Stretch(to.Context(), {tile * cell.cx, 0, (tile + 1) * cell.cx, cell.cy},
                    from.Context(), {tile * tileSize, 0, (tile + 1) * tileSize, tileSize});
        }
    }
    GdiFlush();
    return stretched;
}

void DrawBitmap(HDC target, HBITMAP bitmap, int x, int y) {
    const SIZE size = BitmapSize(bitmap);
    const BitmapSurface source(bitmap);
    // SRCCOPY does not blend, so a 32-bit bitmap's alpha byte does not make it translucent.
    BitBlt(target, x, y, size.cx, size.cy, source.Context(), 0, 0, SRCCOPY);
}

}  // namespace zenthoria::ui::win32
