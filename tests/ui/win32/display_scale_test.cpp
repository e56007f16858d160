// The windows at the screen's density: the board window's size and place, its cards, its texts and
// the presses on it, on a 1920 x 1080 screen at 96, 144 and 168 pixels per inch.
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
#include "ui/win32/tahoma_font.h"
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
    const int atScale =
        InkHeight(Rendered("Time : 0 s", Scaled(19, expected_->scale), true, size), kLabelBlue);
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
// the window takes the new scale at the suggested place, kept inside the work area.
TEST_F(DisplayScaleTest, ANewDensityRescalesTheWindowAtTheSuggestedPlace) {
    RECT suggested{1000, 500, 1000 + 1326, 500 + 1005};
    SendMessageA(Board().Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144),
                 reinterpret_cast<LPARAM>(&suggested));
    Pump();
    ExpectRect(WindowRect(Board().Handle()), {594, 75, 1326, 1005});
    ExpectRect(PlaceInParent(Board().Control(layout::board::kNewGame)), {1020, 144, 240, 60});
    const Pixels card = ScreenPixels(Board().Handle(), RECT{30, 30, 120, 120});
    EXPECT_LT(MeanDifference(card, AreaAveraged(StripTile(0), 90, 90)), 6.0);
    PressBoardAt({30 + 89, 840 + 89});
    EXPECT_NE(State().cards[91].shown, 0);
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
