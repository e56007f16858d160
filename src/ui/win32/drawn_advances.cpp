#include "ui/win32/drawn_advances.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "ui/win32/gdi_handles.h"

namespace zenthoria::ui::win32 {
namespace {

// The text drawn in black on white, at the system's own advances or at the given ones.
std::vector<std::uint32_t> Drawn(HDC like, HFONT font, const std::string& text, int width,
                                 int height, const INT* advances) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    const BitmapHandle bitmap(CreateDIBSection(like, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap) {
        return {};
    }
    const BitmapSurface surface(bitmap.get());
    const HDC context = surface.Context();
    const RECT all{0, 0, width, height};
    FillRect(context, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    const HGDIOBJ previous = SelectObject(context, font);
    SetBkMode(context, TRANSPARENT);
    SetTextColor(context, RGB(0, 0, 0));
    ExtTextOutA(context, 0, 0, 0, nullptr, text.data(), static_cast<UINT>(text.size()), advances);
    GdiFlush();
    SelectObject(context, previous);
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    return {pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height)};
}

}  // namespace

std::array<int, 256> DrawnAdvances(HDC context) {
    std::array<int, 256> measured{};
    GetCharWidth32A(context, 0, 255, measured.data());
    // The advances of the glyphs as one-bit bitmaps, which are the embedded bitmaps where the
    // font has some at this size.
    std::array<int, 256> ofBitmaps = measured;
    const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    for (UINT code = 0; code < ofBitmaps.size(); ++code) {
        GLYPHMETRICS metrics{};
        if (GetGlyphOutlineA(context, code, GGO_BITMAP, &metrics, 0, nullptr, &identity) !=
            GDI_ERROR) {
            ofBitmaps[code] = metrics.gmCellIncX;
        }
    }
    if (ofBitmaps == measured) {
        return measured;
    }
    // Whether the system draws the bitmaps: the printable characters drawn at the bitmaps'
    // advances look exactly as drawn at the system's own.
    std::string sample;
    std::vector<INT> advances;
    int width = 0;
    for (int code = ' '; code <= '~'; ++code) {
        sample += static_cast<char>(code);
        advances.push_back(ofBitmaps[static_cast<std::size_t>(code)]);
        width += std::max(measured[static_cast<std::size_t>(code)], advances.back());
    }
    TEXTMETRICA font{};
    GetTextMetricsA(context, &font);
    const auto current = static_cast<HFONT>(GetCurrentObject(context, OBJ_FONT));
    // Room for overhangs beyond the last advance.
    width += font.tmHeight;
    const std::vector<std::uint32_t> natural =
        Drawn(context, current, sample, width, font.tmHeight, nullptr);
    const std::vector<std::uint32_t> atBitmaps =
        Drawn(context, current, sample, width, font.tmHeight, advances.data());
    return !natural.empty() && natural == atBitmaps ? ofBitmaps : measured;
}

}  // namespace zenthoria::ui::win32
