// The windows at the screen's density: the board window's size and place, its cards, its texts and
// the presses on it, on a 1920 x 1080 screen at 96, 120, 144 and 168 pixels per inch; and both
// windows following the screen when it changes under the running game.
//
// A program sees the density its Wine prefix had when it started, so the program runs itself:
// given --dpi=N it sets the prefix's LogPixels to N, runs its cases in a child process, and puts
// the value back. (On Windows the density changes only with a new logon, so these cases are for
// Wine.)
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "ui/common/window_scale.h"
#include "ui/layout/game_layouts.h"
#include "ui/win32/bitmaps.h"
#include "ui/win32/display_scale.h"
#include "ui/win32/tahoma_font.h"
#include "ui/win32/word_wrap.h"
#include "window_test_support.h"

namespace zenthoria::ui::win32::testing {
namespace {

using layout::Rect;

constexpr const char* kChildMarker = "ZENTHORIA_DPI_CHILD";

// What the windows look like on the 1920 x 1080 screen of the test session, whose work area is the
// whole screen (there is no taskbar).
struct Expected {
    int dpi;
    double scale;
    Rect board;
    Rect reward;
    Rect firstCard;  // card 1, layout (20, 20)
    Rect lastCard;   // card 100, layout (560, 560)
};

const Expected kExpected[] = {
    {96, 1.0, {518, 205, 884, 670}, {520, 205, 880, 670}, {20, 20, 60, 60}, {560, 560, 60, 60}},
    {120, 1.25, {407, 121, 1105, 838}, {410, 121, 1100, 838}, {25, 25, 75, 75}, {700, 700, 75, 75}},
    {144, 1.5, {297, 37, 1326, 1005}, {300, 37, 1320, 1005}, {30, 30, 90, 90}, {840, 840, 90, 90}},
    // 1.75 would make the board 1173 pixels high: the largest scale that fits 1080 instead.
    {168, 1.6119, {247, 0, 1425, 1080}, {251, 0, 1418, 1080}, {32, 32, 97, 97}, {903, 903, 96, 96}},
};

int ScreenDpi() {
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

const Expected* ExpectedHere() {
    for (const Expected& expected : kExpected) {
        if (expected.dpi == ScreenDpi()) {
            return &expected;
        }
    }
    return nullptr;
}

Rect WindowRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

// The control's rectangle in its parent's client coordinates.
Rect PlaceInParent(HWND control) {
    RECT place{};
    GetWindowRect(control, &place);
    MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&place), 2);
    return {place.left, place.top, place.right - place.left, place.bottom - place.top};
}

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_EQ(actual.left, expected.left);
    EXPECT_EQ(actual.top, expected.top);
    EXPECT_EQ(actual.width, expected.width);
    EXPECT_EQ(actual.height, expected.height);
}

RECT NativeRect(const Rect& rect) {
    return {rect.left, rect.top, rect.left + rect.width, rect.top + rect.height};
}

int Channel(std::uint32_t word, int shift) {
    return static_cast<int>((word >> shift) & 0xffU);
}

// The tile scaled to the size of the pixels by averaging the source area under each target pixel:
// an independent smooth scaling to compare the window's with.
Pixels AreaAveraged(const Pixels& tile, int width, int height) {
    Pixels scaled{width, height, {}};
    const double stepX = static_cast<double>(tile.width) / width;
    const double stepY = static_cast<double>(tile.height) / height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            double sums[3] = {};
            double total = 0;
            for (int sy = static_cast<int>(y * stepY); sy < std::ceil((y + 1) * stepY); ++sy) {
                const double coverY =
                    std::min<double>(sy + 1, (y + 1) * stepY) - std::max<double>(sy, y * stepY);
                for (int sx = static_cast<int>(x * stepX); sx < std::ceil((x + 1) * stepX); ++sx) {
                    const double cover = coverY * (std::min<double>(sx + 1, (x + 1) * stepX) -
                                                   std::max<double>(sx, x * stepX));
                    const std::uint32_t word =
                        tile.words[static_cast<std::size_t>(sy * tile.width + sx)];
                    for (int c = 0; c < 3; ++c) {
                        sums[c] += cover * Channel(word, 16 - 8 * c);
                    }
                    total += cover;
                }
            }
            std::uint32_t word = 0;
            for (int c = 0; c < 3; ++c) {
                word |= static_cast<std::uint32_t>(std::lround(sums[c] / total)) << (16 - 8 * c);
            }
            scaled.words.push_back(word);
        }
    }
    return scaled;
}

// The tile scaled by repeating its pixels: what an unsmoothed copy shows.
Pixels Repeated(const Pixels& tile, int width, int height) {
    Pixels scaled{width, height, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            scaled.words.push_back(tile.words[static_cast<std::size_t>(
                (y * tile.height / height) * tile.width + x * tile.width / width)]);
        }
    }
    return scaled;
}

// The mean difference of two pictures of one size, over every channel of every pixel.
double MeanDifference(const Pixels& left, const Pixels& right) {
    double sum = 0;
    for (std::size_t i = 0; i < left.words.size(); ++i) {
        for (const int shift : {0, 8, 16}) {
            sum += std::abs(Channel(left.words[i], shift) - Channel(right.words[i], shift));
        }
    }
    return sum / (3.0 * static_cast<double>(left.words.size()));
}

// The rows from the first to the last that hold a pixel other than the background's.
int InkHeight(const Pixels& pixels, std::uint32_t background) {
    std::optional<int> first;
    int last = 0;
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            if (pixels.words[static_cast<std::size_t>(y * pixels.width + x)] != background) {
                first = first.value_or(y);
                last = y;
                break;
            }
        }
    }
    return first ? last - *first + 1 : 0;
}

// The text drawn white in this font on the labels' blue, as a label draws it.
Pixels Rendered(const std::string& text, int pixelSize, bool bold, SIZE area) {
    const FontHandle font = TahomaFont(pixelSize, bold);
    const HDC screen = GetDC(nullptr);
    const BitmapHandle bitmap(CreateCompatibleBitmap(screen, area.cx, area.cy));
    ReleaseDC(nullptr, screen);
    const BitmapSurface surface(bitmap.get());
    const BrushHandle blue(CreateSolidBrush(RGB(22, 17, 86)));
    const RECT whole{0, 0, area.cx, area.cy};
    FillRect(surface.Context(), &whole, blue.get());
    const HGDIOBJ previous = SelectObject(surface.Context(), font.get());
    SetBkMode(surface.Context(), TRANSPARENT);
    SetTextColor(surface.Context(), RGB(255, 255, 255));
    TextOutA(surface.Context(), 0, 0, text.data(), static_cast<int>(text.size()));
    SelectObject(surface.Context(), previous);
    return ReadPixels(surface.Context(), whole);
}

constexpr std::uint32_t kLabelBlue = 0x161156;

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top &&
           inner.left + inner.width <= outer.left + outer.width &&
           inner.top + inner.height <= outer.top + outer.height;
}

// The reward window at the board's scale, lying over it: its controls where that scale puts them.
void ExpectRewardAtScale(RewardWindow& reward, double scale) {
    for (const layout::ControlLayout& control : layout::RewardWindowLayout().controls) {
        if (control.sizedToText) {
            continue;
        }
        SCOPED_TRACE("reward " + std::string(control.name));
        ExpectRect(PlaceInParent(reward.Control(control.name)), Scaled(control.place, scale));
    }
}

class DisplayScaleTest : public GameWindowsTest {
  protected:
    void SetUp() override {
        ASSERT_EQ(GetSystemMetrics(SM_CXVIRTUALSCREEN), 1920) << "runs on a 1920 x 1080 screen";
        ASSERT_EQ(GetSystemMetrics(SM_CYVIRTUALSCREEN), 1080) << "runs on a 1920 x 1080 screen";
        expected_ = ExpectedHere();
        ASSERT_NE(expected_, nullptr) << "no expectations at " << ScreenDpi() << " DPI";
    }

    const Expected* expected_ = nullptr;
};

TEST_F(DisplayScaleTest, BothWindowsTakeTheirScaledSizeAndPlaceInsideTheWorkArea) {
    ExpectRect(WindowRect(Board().Handle()), expected_->board);
    ExpectRect(WindowRect(Reward().Handle()), expected_->reward);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoA(MonitorFromWindow(Board().Handle(), MONITOR_DEFAULTTONEAREST), &monitor);
    for (const HWND window : {Board().Handle(), Reward().Handle()}) {
        RECT frame{};
        GetWindowRect(window, &frame);
        RECT inside{};
        IntersectRect(&inside, &frame, &monitor.rcWork);
        EXPECT_TRUE(EqualRect(&inside, &frame) != 0) << "cut off by the work area's edge";
    }
}

TEST_F(DisplayScaleTest, ControlsTakeTheirScaledPlaces) {
    for (const layout::ControlLayout& control : layout::BoardWindowLayout().controls) {
        SCOPED_TRACE(std::string(control.name));
        ExpectRect(PlaceInParent(Board().Control(control.name)),
                   Scaled(control.place, expected_->scale));
    }
}

TEST_F(DisplayScaleTest, CardsShowTheTileStripSmoothlyScaledToTheirCells) {
    const Pixels back = StripTile(0);
    for (const Rect& cell : {expected_->firstCard, expected_->lastCard}) {
        SCOPED_TRACE("cell at " + std::to_string(cell.left) + ", " + std::to_string(cell.top));
        const Pixels shown = ScreenPixels(Board().Handle(), NativeRect(cell));
        if (expected_->scale == 1.0) {
            EXPECT_EQ(shown, back);
            continue;
        }
        // Smoothing differs a little from one scaler to another; a misplaced or unscaled tile
        // differs by far more, and an unsmoothed one lies further from the smooth scaling.
        const Pixels smooth = AreaAveraged(back, cell.width, cell.height);
        const double difference = MeanDifference(shown, smooth);
        EXPECT_LT(difference, 6.0);
        EXPECT_LT(difference, MeanDifference(Repeated(back, cell.width, cell.height), smooth));
    }
}

TEST_F(DisplayScaleTest, LabelTextIsDrawnWithTheFontAtTheScaledSize) {
    const HWND clock = Board().Control(layout::board::kClock);
    RECT area{};
    GetClientRect(clock, &area);
    const int shown = InkHeight(ScreenPixels(clock, area), kLabelBlue);
    const SIZE size{area.right, area.bottom};
    const int atScale = InkHeight(
        Rendered("Time : 0 s", ScaledFontSize(19, expected_->scale), true, size), kLabelBlue);
    const int at96 = InkHeight(Rendered("Time : 0 s", 19, true, size), kLabelBlue);
    EXPECT_EQ(shown, atScale);
    if (expected_->scale > 1.0) {
        EXPECT_GT(shown, at96);
    }
}

TEST_F(DisplayScaleTest, PressesReachTheCardsAtTheirScaledPlaces) {
    // Card 91's cell starts at (20, 560) in the layout; a press near its bottom-right corner, on
    // the last device pixel of the cell.
    const Rect cell = Scaled(Rect{20, 560, 60, 60}, expected_->scale);
    PressBoardAt({cell.left + cell.width - 1, cell.top + cell.height - 1});
    EXPECT_NE(State().cards[91].shown, 0);
    EXPECT_EQ(State().cards[92].shown, 0);
    EXPECT_EQ(State().cards[81].shown, 0);
}

// Windows moves the window to a monitor of another density, or the user changes the scaling:
// the window takes the new scale at the suggested place, kept inside the work area, and the
// reward window comes along.
TEST_F(DisplayScaleTest, ANewDensityRescalesTheWindowAtTheSuggestedPlace) {
    RECT suggested{1000, 500, 1000 + 1326, 500 + 1005};
    SendMessageA(Board().Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144),
                 reinterpret_cast<LPARAM>(&suggested));
    Pump();
    ExpectRect(WindowRect(Board().Handle()), {594, 75, 1326, 1005});
    ExpectRect(PlaceInParent(Board().Control(layout::board::kNewGame)), {1020, 144, 240, 60});
    // The reward follows the board: at its scale, over it.
    ExpectRect(WindowRect(Reward().Handle()), {597, 75, 1320, 1005});
    ExpectRewardAtScale(Reward(), 1.5);
    const Pixels card = ScreenPixels(Board().Handle(), RECT{30, 30, 120, 120});
    EXPECT_LT(MeanDifference(card, AreaAveraged(StripTile(0), 90, 90)), 6.0);
    PressBoardAt({30 + 89, 840 + 89});
    EXPECT_NE(State().cards[91].shown, 0);
}

// The screen shrinks under the running game, from 1920 x 1080 to 1280 x 720 (a projector's mode,
// a docked laptop's own screen): both windows are fitted and placed again, whole on it.
TEST_F(DisplayScaleTest, AScreenThatShrinksLeavesBothWindowsWholeOnIt) {
    const Rect small{0, 0, 1280, 720};
    const ScreenUnderTest screen({expected_->scale, {small, small}});
    AnnounceDisplayChange({Board().Handle(), Reward().Handle()}, small);
    Pump();

    // At 96 DPI the board still fits at its own size; above, 720 pixels of height are what
    // limit it: 670 x 1.0746 is 720.
    const bool fitted = expected_->scale > 1.0;
    const double scale = fitted ? 1.0746 : 1.0;
    ExpectRect(WindowRect(Board().Handle()),
               fitted ? Rect{165, 0, 950, 720} : Rect{198, 25, 884, 670});
    ExpectRect(WindowRect(Reward().Handle()),
               fitted ? Rect{167, 0, 946, 720} : Rect{200, 25, 880, 670});
    ExpectRect(PlaceInParent(Board().Control(layout::board::kExit)),
               Scaled(layout::BoardWindowLayout().Control(layout::board::kExit).place, scale));
    ExpectRewardAtScale(Reward(), scale);
    // A press lands on the card under it at the new scale.
    const Rect cell = Scaled(Rect{20, 560, 60, 60}, scale);
    PressBoardAt({cell.left + cell.width - 1, cell.top + cell.height - 1});
    EXPECT_NE(State().cards[91].shown, 0);
}

// The player has put the game away on the taskbar when the screen shrinks: it comes back whole.
TEST_F(DisplayScaleTest, AMinimisedBoardComesBackWholeOnTheShrunkenScreen) {
    ShowWindow(Board().Handle(), SW_MINIMIZE);
    Pump();
    const Rect small{0, 0, 1280, 720};
    const ScreenUnderTest screen({expected_->scale, {small, small}});
    AnnounceDisplayChange({Board().Handle(), Reward().Handle()}, small);
    Pump();
    ShowWindow(Board().Handle(), SW_RESTORE);
    Pump();
    EXPECT_TRUE(Inside(WindowRect(Board().Handle()), small));
    EXPECT_TRUE(Inside(WindowRect(Reward().Handle()), small));
}

// The game's monitor is unplugged; the one left lies to the left of where it was, with a taskbar,
// or the taskbar alone grows: the windows move onto what is there, whole.
TEST_F(DisplayScaleTest, BothWindowsMoveWholeOntoTheMonitorThatIsLeft) {
    struct Change {
        const char* what;
        Rect desktop;
        Rect workArea;
        UINT message;
        WPARAM wParam;
    };
    const Change changes[] = {
        {"monitor gone", {-1600, 0, 1600, 900}, {-1600, 0, 1600, 860}, WM_DISPLAYCHANGE, 32},
        {"taskbar grown", {0, 0, 1920, 1080}, {0, 0, 1920, 700}, WM_SETTINGCHANGE, SPI_SETWORKAREA},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        const ScreenUnderTest screen({expected_->scale, {change.desktop, change.workArea}});
        for (const HWND window : {Board().Handle(), Reward().Handle()}) {
            SendMessageA(window, change.message, change.wParam, 0);
        }
        Pump();
        const Rect board = WindowRect(Board().Handle());
        const Rect reward = WindowRect(Reward().Handle());
        EXPECT_TRUE(Inside(board, change.workArea));
        EXPECT_TRUE(Inside(reward, board)) << "the reward lies over the board";
        EXPECT_LE(Board().Scale(), expected_->scale);
        ExpectRect(board, {board.left, board.top, Scaled(884, Board().Scale()),
                           Scaled(670, Board().Scale())});
        ExpectRewardAtScale(Reward(), Board().Scale());
    }
}

// On a tall screen the width is what limits: the reward, 4 pixels narrower than the board, would
// fit at a larger scale of its own, and takes the board's all the same.
TEST_F(DisplayScaleTest, WhereTheWidthLimitsTheRewardTakesTheBoardsScale) {
    const Rect tall{0, 0, 1000, 1500};
    const ScreenUnderTest screen({1.5, {tall, tall}});
    AnnounceDisplayChange({Board().Handle(), Reward().Handle()}, tall);
    Pump();
    // 1000 / 884 is 1.13122...
    ExpectRect(WindowRect(Board().Handle()), {0, 371, 1000, 758});
    ExpectRect(WindowRect(Reward().Handle()), {3, 371, 995, 758});
    ExpectRewardAtScale(Reward(), 1.1312);

    WinTheGame();
    ASSERT_TRUE(IsWindowVisible(Reward().Handle()));
    ExpectRect(WindowRect(Reward().Handle()), {3, 371, 995, 758});
    ExpectRewardAtScale(Reward(), 1.1312);
}

// The reward follows the board, not its own monitor: a density change addressed to it alone, or
// a move by anyone else, is undone, at the latest when it is shown.
TEST_F(DisplayScaleTest, TheRewardIsBroughtInLineWithTheBoardAtEveryShowing) {
    RECT suggested{100, 100, 100 + 1760, 100 + 1340};
    SendMessageA(Reward().Handle(), WM_DPICHANGED, MAKEWPARAM(192, 192),
                 reinterpret_cast<LPARAM>(&suggested));
    Pump();
    ExpectRect(WindowRect(Reward().Handle()), expected_->reward);
    ExpectRewardAtScale(Reward(), expected_->scale);

    SetWindowPos(Reward().Handle(), nullptr, 10, 10, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
    WinTheGame();
    ASSERT_TRUE(IsWindowVisible(Reward().Handle()));
    ExpectRect(WindowRect(Reward().Handle()), expected_->reward);
    ExpectRewardAtScale(Reward(), expected_->scale);
}

// How much room a control gives its text and how much the text needs there, in device pixels.
struct TextRoom {
    SIZE needed{};
    SIZE room{};

    bool Fits() const { return needed.cx <= room.cx && needed.cy <= room.cy; }
};

// The control's text in this font, laid out as the control lays it out in a box of this size at
// this density: a label's lines broken at words, a push button's one line inside its raised
// edges, a radio button's one or more lines beside its check box.
TextRoom MeasureText(const layout::ControlLayout& control, HFONT font, SIZE box, int dpi) {
    const HDC screen = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(screen, font);
    TextRoom text{{}, box};
    const std::string caption(control.text);
    if (control.kind == layout::ControlKind::Label) {
        const auto measure = [screen](std::string_view piece) {
            SIZE size{};
            GetTextExtentPoint32A(screen, piece.data(), static_cast<int>(piece.size()), &size);
            return static_cast<int>(size.cx);
        };
        TEXTMETRICA metrics{};
        GetTextMetricsA(screen, &metrics);
        const auto lines = WrapAtWords(caption, box.cx, measure);
        for (const std::string_view line : lines) {
            text.needed.cx = std::max<LONG>(text.needed.cx, measure(line));
        }
        text.needed.cy = static_cast<LONG>(lines.size()) * metrics.tmHeight;
    } else {
        UINT flags = DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE;
        if (control.kind == layout::ControlKind::PushButton) {
            constexpr int kEdge = 2;  // the raised edge on each side
            text.room = {box.cx - 2 * kEdge, box.cy - 2 * kEdge};
        } else {
            // Wine's radio button: its box, then half a digit's width before the text.
            int digit = 0;
            GetCharWidth32A(screen, '0', '0', &digit);
            text.room.cx -= 12 * dpi / kLayoutDpi + 1 + digit / 2;
            if (control.wrapsText) {
                flags = DT_CALCRECT | DT_NOPREFIX | DT_WORDBREAK;
            }
        }
        RECT area{0, 0, text.room.cx, 0};
        DrawTextA(screen, caption.c_str(), -1, &area, flags);
        text.needed = {area.right, area.bottom};
    }
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    return text;
}

std::string Described(const TextRoom& text) {
    return "needs " + std::to_string(text.needed.cx) + " x " + std::to_string(text.needed.cy) +
           " in " + std::to_string(text.room.cx) + " x " + std::to_string(text.room.cy);
}

// A text that fits its control at the layout's own size fits it at this density too: the fonts
// grow no more than the boxes. Texts that do not fit even at the layout's size are listed.
TEST_F(DisplayScaleTest, TextsThatFitAtTheLayoutsSizeFitAtThisScale) {
    struct Window {
        const layout::WindowLayout& layout;
        std::function<HWND(std::string_view)> control;
    };
    const Window windows[] = {
        {layout::BoardWindowLayout(),
         [this](std::string_view name) { return Board().Control(name); }},
        {layout::RewardWindowLayout(),
         [this](std::string_view name) { return Reward().Control(name); }},
    };
    for (const Window& window : windows) {
        for (const layout::ControlLayout& control : window.layout.controls) {
            const bool hasText = control.kind == layout::ControlKind::Label ||
                                 control.kind == layout::ControlKind::PushButton ||
                                 control.kind == layout::ControlKind::RadioButton;
            // A label sized to its text fits it by its making.
            if (!hasText || control.sizedToText) {
                continue;
            }
            SCOPED_TRACE(std::string(window.layout.name) + " " + std::string(control.name));
            const layout::Font font =
                control.font.pixelSize > 0 ? control.font : window.layout.font;
            const FontHandle layoutFont = TahomaFont(font.pixelSize, font.bold);
            const TextRoom atLayout = MeasureText(
                control, layoutFont.get(), {control.place.width, control.place.height}, kLayoutDpi);
            if (!atLayout.Fits()) {
                std::printf("does not fit at the layout's size: %s \"%s\" %s\n",
                            std::string(control.name).c_str(), std::string(control.text).c_str(),
                            Described(atLayout).c_str());
                continue;
            }
            const HWND handle = window.control(control.name);
            RECT client{};
            GetClientRect(handle, &client);
            const auto shownFont = reinterpret_cast<HFONT>(SendMessageA(handle, WM_GETFONT, 0, 0));
            const TextRoom here =
                MeasureText(control, shownFont, {client.right, client.bottom}, ScreenDpi());
            EXPECT_TRUE(here.Fits())
                << Described(here) << "; at the layout's size it " << Described(atLayout);
        }
    }
}

// --dpi=N: the cases run in a child process that starts while the prefix's LogPixels is N.
std::optional<int> RequestedDpi(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind("--dpi=", 0) == 0) {
            return std::atoi(argument.c_str() + 6);
        }
    }
    return std::nullopt;
}

int RunAtDpi(int dpi) {
    HKEY desktop = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, nullptr, 0,
                        KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &desktop, nullptr) != 0) {
        std::fprintf(stderr, "cannot open the desktop settings\n");
        return 2;
    }
    DWORD previous = 0;
    DWORD size = sizeof(previous);
    const bool hadValue = RegQueryValueExA(desktop, "LogPixels", nullptr, nullptr,
                                           reinterpret_cast<BYTE*>(&previous), &size) == 0;
    const DWORD wanted = static_cast<DWORD>(dpi);
    RegSetValueExA(desktop, "LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&wanted),
                   sizeof(wanted));

    SetEnvironmentVariableA(kChildMarker, "1");
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION child{};
    std::string commandLine = GetCommandLineA();
    DWORD exitCode = 3;
    if (CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                       &startup, &child) != 0) {
        WaitForSingleObject(child.hProcess, INFINITE);
        GetExitCodeProcess(child.hProcess, &exitCode);
        CloseHandle(child.hThread);
        CloseHandle(child.hProcess);
    } else {
        std::fprintf(stderr, "cannot start the cases at %d DPI\n", dpi);
    }

    if (hadValue) {
        RegSetValueExA(desktop, "LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&previous),
                       sizeof(previous));
    } else {
        RegDeleteValueA(desktop, "LogPixels");
    }
    RegCloseKey(desktop);
    return static_cast<int>(exitCode);
}

}  // namespace
}  // namespace zenthoria::ui::win32::testing

int main(int argc, char** argv) {
    using namespace zenthoria::ui::win32::testing;
    testing::InitGoogleTest(&argc, argv);
    const std::optional<int> dpi = RequestedDpi(argc, argv);
    if (dpi && GetEnvironmentVariableA(kChildMarker, nullptr, 0) == 0) {
        return RunAtDpi(*dpi);
    }
    if (dpi && ScreenDpi() != *dpi) {
        std::fprintf(stderr, "asked for %d DPI, the screen has %d\n", *dpi, ScreenDpi());
        return 2;
    }
    return RUN_ALL_TESTS();
}
