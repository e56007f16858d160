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
    std::memcpy(&fileHeader, file.data(), sizeof(fileHeader));
    std::memcpy(&infoHeader, file.data() + sizeof(fileHeader), sizeof(infoHeader));
    const long long width = infoHeader.biWidth;
    const long long height = infoHeader.biHeight < 0 ? -static_cast<long long>(infoHeader.biHeight)
                                                     : infoHeader.biHeight;
    if (fileHeader.bfType != 0x4d42 || infoHeader.biSize < sizeof(infoHeader) ||
        infoHeader.biBitCount != 24 || infoHeader.biCompression != BI_RGB || width <= 0 ||
        height <= 0 || width > 65536 || height > 65536) {
        NotABitmap();
    }
    const long long stride = (width * 3 + 3) / 4 * 4;
    if (fileHeader.bfOffBits > file.size() ||
        static_cast<long long>(file.size() - fileHeader.bfOffBits) < stride * height) {
        NotABitmap();
    }
    BITMAPINFO info{};
    info.bmiHeader = infoHeader;
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    void* bits = nullptr;
    BitmapHandle bitmap = NewSection(info, &bits);
    std::memcpy(bits, file.data() + fileHeader.bfOffBits,
                static_cast<std::size_t>(stride * height));
    GdiFlush();
    return bitmap;
}

BitmapHandle StretchedBitmap(const assets::DecodedPicture& picture, SIZE size) {
    const BitmapHandle source = BitmapFromPicture(picture);
    const BITMAPINFO info = TopDownInfo(size.cx, size.cy);
    void* bits = nullptr;
    BitmapHandle stretched = NewSection(info, &bits);
    {
        const BitmapSurface from(source.get());
        const BitmapSurface to(stretched.get());
        SetStretchBltMode(to.Context(), HALFTONE);
        SetBrushOrgEx(to.Context(), 0, 0, nullptr);  // HALFTONE asks for it to be set after
        StretchBlt(to.Context(), 0, 0, size.cx, size.cy, from.Context(), 0, 0, picture.width,
                   picture.height, SRCCOPY);
    }
    GdiFlush();
    return stretched;
}

void DrawBitmap(HDC target, HBITMAP bitmap, int x, int y) {
    BITMAP description{};
    GetObjectA(bitmap, sizeof(description), &description);
    const BitmapSurface source(bitmap);
    BitBlt(target, x, y, description.bmWidth, description.bmHeight, source.Context(), 0, 0,
           SRCCOPY);
}

}  // namespace zenthoria::ui::win32
