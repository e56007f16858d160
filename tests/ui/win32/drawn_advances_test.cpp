// The advances a font is drawn with: where the game places each letter of a scaled text at them,
// the letters lie exactly where the system's own drawing puts them, at every size of Tahoma, also
// those that Wine draws from the font's embedded bitmaps (16 pixels and less), whose advances are
// not those the font measures.
#include "ui/win32/drawn_advances.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/win32/gdi_handles.h"
#include "ui/win32/tahoma_font.h"

namespace zenthoria::ui::win32 {
namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 40;

// The text in black on white, at the system's own advances (null) or at these.
std::vector<std::uint32_t> Drawn(HDC context, const std::string& text, const INT* advances) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    const BitmapHandle bitmap(CreateDIBSection(context, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    const HGDIOBJ previous = SelectObject(context, bitmap.get());
    const RECT all{0, 0, kWidth, kHeight};
    FillRect(context, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(context, TRANSPARENT);
    ExtTextOutA(context, 2, 2, 0, nullptr, text.data(), static_cast<UINT>(text.size()), advances);
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    std::vector<std::uint32_t> copy(pixels, pixels + kWidth * kHeight);
    SelectObject(context, previous);
    return copy;
}

TEST(DrawnAdvances, LettersPlacedAtThemLieWhereTheSystemDrawsThem) {
    const std::string texts[] = {"Exit the game", "ImagesPack1 : Animals,", "Time : 25 s",
                                 "Try to win the game within"};
    const HDC context = CreateCompatibleDC(nullptr);
    for (const bool bold : {false, true}) {
        for (int pixelSize = 8; pixelSize <= 24; ++pixelSize) {
            const FontHandle font = TahomaFont(pixelSize, bold);
            const HGDIOBJ previous = SelectObject(context, font.get());
            const std::array<int, 256> advances = DrawnAdvances(context);
            for (const std::string& text : texts) {
                SCOPED_TRACE(std::string(bold ? "bold " : "") + std::to_string(pixelSize) +
                             " pixels: " + text);
                std::vector<INT> spacing;
                for (const char character : text) {
                    spacing.push_back(advances[static_cast<unsigned char>(character)]);
                }
                EXPECT_TRUE(Drawn(context, text, nullptr) == Drawn(context, text, spacing.data()));
            }
            SelectObject(context, previous);
        }
    }
    DeleteDC(context);
}

}  // namespace
}  // namespace zenthoria::ui::win32
