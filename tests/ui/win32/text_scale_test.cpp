// Every text of both windows as the player sees it: whole at the layout's own size, and on screens
// smaller than the board (scales below 1) in the lines it has at that size, each where the scale
// puts it, and nothing cut. Read from the controls' own drawing, line by line: a line is a band of
// rows that hold ink (anything but the control's background).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ui/common/window_scale.h"
#include "ui/layout/game_layouts.h"
#include "ui/win32/bitmaps.h"
#include "ui/win32/tahoma_font.h"
#include "window_test_support.h"

namespace zenthoria::ui::win32::testing {
namespace {

using layout::ControlKind;
using layout::ControlLayout;

// One line of a text: the rows and columns its ink spans, in the control's device pixels.
struct InkLine {
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
};

// The part of a control where its text lies, and the text's lines there.
struct DrawnText {
    RECT area{};
    std::vector<InkLine> lines;
};

// The control drawn as it draws itself (WM_PRINTCLIENT), onto white: the caption of the reward
// window lets what lies beneath show through.
Pixels ControlPixels(HWND control) {
    RECT client{};
    GetClientRect(control, &client);
    const HDC screen = GetDC(nullptr);
    const BitmapHandle bitmap(CreateCompatibleBitmap(screen, client.right, client.bottom));
    ReleaseDC(nullptr, screen);
    const BitmapSurface surface(bitmap.get());
    FillRect(surface.Context(), &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SendMessageA(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.Context()),
                 PRF_CLIENT | PRF_ERASEBKGND);
    return ReadPixels(surface.Context(), client);
}

std::uint32_t At(const Pixels& pixels, int x, int y) {
    return pixels.words[static_cast<std::size_t>(y * pixels.width + x)];
}

// The colour most pixels of the area have.
std::uint32_t Background(const Pixels& pixels, const RECT& area) {
    std::map<std::uint32_t, int> counts;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            ++counts[At(pixels, x, y)];
        }
    }
    return std::ranges::max_element(counts, {}, [](const auto& entry) { return entry.second; })
        ->first;
}

bool ColumnHasInk(const Pixels& pixels, int x, std::uint32_t background) {
    for (int y = 0; y < pixels.height; ++y) {
        if (At(pixels, x, y) != background) {
            return true;
        }
    }
    return false;
}

// Where the text lies: a push button's inside of its two-pixel raised edges; a radio button's
// client area right of its round check box (its first inked columns); a label's whole area.
RECT TextArea(const ControlLayout& control, const Pixels& pixels) {
    RECT area{0, 0, pixels.width, pixels.height};
    if (control.kind == ControlKind::PushButton) {
        InflateRect(&area, -2, -2);
    } else if (control.kind == ControlKind::RadioButton) {
        const std::uint32_t background = Background(pixels, area);
        int x = 0;
        while (x < pixels.width && !ColumnHasInk(pixels, x, background)) {
            ++x;
        }
        while (x < pixels.width && ColumnHasInk(pixels, x, background)) {
            ++x;
        }
        area.left = x;
    }
    return area;
}

DrawnText TextOf(HWND handle, const ControlLayout& control) {
    const Pixels pixels = ControlPixels(handle);
    DrawnText text{TextArea(control, pixels), {}};
    const RECT& area = text.area;
    const std::uint32_t background = Background(pixels, area);
    // A disabled button's text is engraved: its light copy, a pixel lower, is not a line's ink.
    const COLORREF light = GetSysColor(COLOR_3DHILIGHT);
    const std::uint32_t engraving = control.kind == ControlKind::Label
                                        ? background
                                        : (static_cast<std::uint32_t>(GetRValue(light)) << 16) |
                                              (static_cast<std::uint32_t>(GetGValue(light)) << 8) |
                                              GetBValue(light);
    std::optional<InkLine> line;
    for (int y = area.top; y < area.bottom; ++y) {
        std::optional<int> left;
        int right = 0;
        for (int x = area.left; x < area.right; ++x) {
            if (At(pixels, x, y) != background && At(pixels, x, y) != engraving) {
                left = left.value_or(x);
                right = x;
            }
        }
        if (left && line) {
            line->bottom = y;
            line->left = std::min(line->left, *left);
            line->right = std::max(line->right, right);
        } else if (left) {
            line = InkLine{y, y, *left, right};
        } else if (line) {
            text.lines.push_back(*line);
            line.reset();
        }
    }
    if (line) {
        text.lines.push_back(*line);
    }
    return text;
}

std::string Described(const DrawnText& text) {
    std::string described = std::to_string(text.lines.size()) + " lines:";
    for (const InkLine& line : text.lines) {
        described += " [" + std::to_string(line.left) + ".." + std::to_string(line.right) + " x " +
                     std::to_string(line.top) + ".." + std::to_string(line.bottom) + "]";
    }
    return described;
}

// A button's text that reaches the first or last column inside its edges runs on beyond them: it
// is cut. A label has no margin: a line may be as wide as the label, as "300 seconds and then
// every" is; a line of a scaled label may reach its edge only where it comes within two pixels of
// it at the layout's size.
void ExpectWhole(const ControlLayout& control, const DrawnText& text,
                 const DrawnText* atLayoutSize = nullptr) {
    EXPECT_FALSE(text.lines.empty());
    const bool label = control.kind == ControlKind::Label;
    if (label && atLayoutSize == nullptr) {
        return;
    }
    for (std::size_t index = 0; index < text.lines.size(); ++index) {
        const InkLine& line = text.lines[index];
        bool mayTouchLeft = false;
        bool mayTouchRight = false;
        if (label && index < atLayoutSize->lines.size()) {
            const InkLine& was = atLayoutSize->lines[index];
            mayTouchLeft = was.left <= atLayoutSize->area.left + 2;
            mayTouchRight = was.right >= atLayoutSize->area.right - 3;
        }
        EXPECT_TRUE(mayTouchLeft || line.left > text.area.left)
            << "cut on the left; " << Described(text);
        EXPECT_TRUE(mayTouchRight || line.right < text.area.right - 1)
            << "cut on the right; " << Described(text);
    }
}

// How many columns the text's ink spans where the system draws it in Tahoma of this size, at the
// font's own spacing.
int NaturalInkWidth(std::string_view text, int pixelSize, bool bold) {
    const FontHandle font = TahomaFont(pixelSize, bold);
    const HDC screen = GetDC(nullptr);
    const BitmapHandle bitmap(CreateCompatibleBitmap(screen, 600, 100));
    ReleaseDC(nullptr, screen);
    const BitmapSurface surface(bitmap.get());
    const HDC context = surface.Context();
    const RECT all{0, 0, 600, 100};
    FillRect(context, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    const HGDIOBJ previous = SelectObject(context, font.get());
    SetBkMode(context, TRANSPARENT);
    ExtTextOutA(context, 10, 10, 0, nullptr, text.data(), static_cast<UINT>(text.size()), nullptr);
    SelectObject(context, previous);
    const Pixels pixels = ReadPixels(context, all);
    const std::uint32_t white = At(pixels, 0, 0);
    int left = pixels.width;
    int right = -1;
    for (int x = 0; x < pixels.width; ++x) {
        if (ColumnHasInk(pixels, x, white)) {
            left = std::min(left, x);
            right = x;
        }
    }
    return right - left + 1;
}

// Every control of both windows that shows a text.
struct TextControl {
    std::string window;
    const ControlLayout* layout;
    HWND handle;
};

class TextScaleTest : public GameWindowsTest {
  protected:
    void SetUp() override {
        ASSERT_EQ(Board().Scale(), 1.0) << "starts at the layout's own size";
        // No focus rectangle inside a button.
        SetFocus(Board().Handle());
        Pump();
    }

    std::vector<TextControl> TextControls() {
        std::vector<TextControl> controls;
        const auto add = [&](const std::string& window, const layout::WindowLayout& windowLayout,
                             const std::function<HWND(std::string_view)>& find) {
            for (const ControlLayout& control : windowLayout.controls) {
                if (!control.text.empty()) {
                    controls.push_back({window, &control, find(control.name)});
                }
            }
        };
        add("board", layout::BoardWindowLayout(),
            [this](std::string_view name) { return Board().Control(name); });
        add("reward", layout::RewardWindowLayout(),
            [this](std::string_view name) { return Reward().Control(name); });
        return controls;
    }

    // Both windows fitted to screens smaller than the board, down to about 0.7; `atScale` runs
    // on each while it is the screen, with the board's scale there.
    void OnSmallerScreens(const std::function<void(const layout::Rect&, double)>& atScale) {
        const layout::Rect screens[] = {{0, 0, 640, 480}, {0, 0, 960, 540}, {0, 0, 1024, 600}};
        for (const layout::Rect& screen : screens) {
            const ScreenUnderTest smaller({1.0, {screen, screen}});
            AnnounceDisplayChange({Board().Handle(), Reward().Handle()}, screen);
            Pump();
            const double scale = Board().Scale();
            ASSERT_LT(scale, 1.0);
            ASSERT_EQ(Reward().Scale(), scale);
            atScale(screen, scale);
        }
    }
};

// At the layout's own size every text lies whole inside its control: "Change the ImagesPack" too,
// which the system's Tahoma Bold under Wine makes 161 pixels wide for a button of 160.
TEST_F(TextScaleTest, AtTheLayoutsSizeNoTextIsCut) {
    for (const TextControl& control : TextControls()) {
        SCOPED_TRACE(control.window + " " + std::string(control.layout->name));
        ExpectWhole(*control.layout, TextOf(control.handle, *control.layout));
    }
}

// The board fitted to screens smaller than itself, down to about 0.7: every text keeps the lines
// it has at the layout's size, each at its place and of its length times the scale, and none is
// cut. (A line's length may differ from the scaled one by a few pixels: the scaled font's letters
// are not exactly the layout's times the scale; a word on another line changes it by far more.)
TEST_F(TextScaleTest, BelowScaleOneEveryTextKeepsItsLinesWhole) {
    const std::vector<TextControl> controls = TextControls();
    std::vector<DrawnText> atLayoutSize;
    for (const TextControl& control : controls) {
        atLayoutSize.push_back(TextOf(control.handle, *control.layout));
    }
    OnSmallerScreens([&](const layout::Rect& screen, double scale) {
        for (std::size_t index = 0; index < controls.size(); ++index) {
            const TextControl& control = controls[index];
            SCOPED_TRACE(std::to_string(screen.width) + " x " + std::to_string(screen.height) +
                         " (scale " + std::to_string(scale) + ") " + control.window + " " +
                         std::string(control.layout->name));
            const DrawnText& original = atLayoutSize[index];
            const DrawnText scaled = TextOf(control.handle, *control.layout);
            ExpectWhole(*control.layout, scaled, &original);
            ASSERT_EQ(scaled.lines.size(), original.lines.size())
                << "at the layout's size " << Described(original) << "; here " << Described(scaled);
            const auto placedAsScaled = [scale](int actual, int layoutPixels, int area,
                                                int scaledArea, double tolerance) {
                return std::abs((actual - scaledArea) - (layoutPixels - area) * scale) <= tolerance;
            };
            // The buttons' and the opaque labels' lines are centred; the others start at the left.
            const bool centred = control.layout->kind == ControlKind::PushButton ||
                                 (control.layout->kind == ControlKind::Label &&
                                  control.layout->background != layout::Background::Transparent);
            for (std::size_t line = 0; line < scaled.lines.size(); ++line) {
                const InkLine& at = scaled.lines[line];
                const InkLine& was = original.lines[line];
                // A line's length follows the letters' own widths: Wine draws Tahoma at 16 pixels
                // and less from bitmaps up to 15 % narrower than it measures it, at the layout's
                // size and at the scaled one alike.
                const double lengthTolerance = 3.0 + 0.15 * (was.right - was.left) * scale;
                const bool lengthAsScaled =
                    std::abs((at.right - at.left) - (was.right - was.left) * scale) <=
                    lengthTolerance;
                // A centred line keeps its centre, a line from the left its start.
                const bool placed =
                    centred ? std::abs((at.left + at.right) -
                                       (scaled.area.left + scaled.area.right - 1)) <= 2 * 3
                            : placedAsScaled(at.left, was.left, original.area.left,
                                             scaled.area.left, 3.0);
                EXPECT_TRUE(
                    lengthAsScaled && placed &&
                    placedAsScaled(at.top, was.top, original.area.top, scaled.area.top, 3.0))
                    << "line " << line << "; at the layout's size " << Described(original)
                    << "; here " << Described(scaled);
            }
        }
    });
}

// Below scale 1 the letters keep the spacing of the font they are drawn with: a push button's text
// is never wider than the system draws it with the font at the window's scale. (Placed at the
// layout's advances times the scale instead, Wine's Tahoma Bold of 10 pixels, drawn from its
// embedded bitmaps, had "Exit the game" pulled apart to 72 columns where it draws it in 67.)
TEST_F(TextScaleTest, BelowScaleOneButtonTextsKeepTheirFontsSpacing) {
    OnSmallerScreens([&](const layout::Rect& screen, double scale) {
        for (const TextControl& control : TextControls()) {
            if (control.layout->kind != ControlKind::PushButton) {
                continue;
            }
            SCOPED_TRACE(std::to_string(screen.width) + " x " + std::to_string(screen.height) +
                         " " + std::string(control.layout->name));
            const layout::Font font = control.layout->font.pixelSize > 0
                                          ? control.layout->font
                                          : layout::BoardWindowLayout().font;
            const DrawnText drawn = TextOf(control.handle, *control.layout);
            ASSERT_EQ(drawn.lines.size(), 1U) << Described(drawn);
            EXPECT_LE(drawn.lines[0].right - drawn.lines[0].left + 1,
                      NaturalInkWidth(control.layout->text, ScaledFontSize(font.pixelSize, scale),
                                      font.bold))
                << Described(drawn);
        }
    });
}

}  // namespace
}  // namespace zenthoria::ui::win32::testing
