// The two windows as the layout describes them: every control's class, place, text and state,
// the windows' frames and sizes, and the focus order.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ui/layout/game_layouts.h"
#include "window_test_support.h"

namespace zenthoria::ui::win32::testing {
namespace {

using layout::ControlKind;
using layout::ControlLayout;
using layout::WindowLayout;

std::string ClassOf(HWND window) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof(name));
    return name;
}

std::string TextOf(HWND window) {
    char text[256] = {};
    GetWindowTextA(window, text, sizeof(text));
    return text;
}

// What the window system shows: a button's "&&" is one "&".
std::string Shown(std::string text) {
    for (std::size_t at = text.find("&&"); at != std::string::npos; at = text.find("&&", at + 1)) {
        text.erase(at, 1);
    }
    return text;
}

const char* NativeClass(ControlKind kind) {
    switch (kind) {
        case ControlKind::Label:
            return "Static";
        case ControlKind::PushButton:
        case ControlKind::RadioButton:
            return "Button";
        case ControlKind::Panel:
            return "ZenthoriaPanel";
        case ControlKind::Picture:
            return "ZenthoriaPicture";
    }
    return "";
}

// The control's rectangle in its parent's client coordinates.
RECT PlaceInParent(HWND control) {
    RECT place{};
    GetWindowRect(control, &place);
    MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

// The family and style of the face that draws a control's text, as the font file names them:
// "Bold" only for the bold face itself, not for a regular face drawn thicker.
std::string FaceOf(HWND control) {
    const auto font = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
    const HDC screen = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(screen, font);
    std::string face;
    const UINT size = GetOutlineTextMetricsA(screen, 0, nullptr);
    std::vector<char> buffer(size);
    auto* metrics = reinterpret_cast<OUTLINETEXTMETRICA*>(buffer.data());
    if (size > 0 && GetOutlineTextMetricsA(screen, size, metrics) != 0) {
        // The names' offsets from the start of the structure.
        face =
            std::string(buffer.data() + reinterpret_cast<std::uintptr_t>(metrics->otmpFamilyName)) +
            " " + (buffer.data() + reinterpret_cast<std::uintptr_t>(metrics->otmpStyleName));
    }
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    return face;
}

class WindowLayoutTest : public GameWindowsTest {
  protected:
    void ExpectBuiltAsLaidOut(HWND window, const WindowLayout& windowLayout,
                              const std::function<HWND(std::string_view)>& find) {
        RECT client{};
        GetClientRect(window, &client);
        EXPECT_EQ(client.right, windowLayout.clientSize.width);
        EXPECT_EQ(client.bottom, windowLayout.clientSize.height);
        RECT outer{};
        GetWindowRect(window, &outer);
        // Borderless: the outer size is the client size, centred on the whole desktop.
        EXPECT_EQ(outer.right - outer.left, windowLayout.clientSize.width);
        EXPECT_EQ(outer.left,
                  GetSystemMetrics(SM_XVIRTUALSCREEN) +
                      (GetSystemMetrics(SM_CXVIRTUALSCREEN) - outer.right + outer.left) / 2);
        EXPECT_EQ(outer.top,
                  GetSystemMetrics(SM_YVIRTUALSCREEN) +
                      (GetSystemMetrics(SM_CYVIRTUALSCREEN) - outer.bottom + outer.top) / 2);
        const auto style = static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE));
        EXPECT_TRUE((style & WS_POPUP) != 0);
        EXPECT_EQ(style & (WS_CAPTION | WS_THICKFRAME | WS_SYSMENU), 0U);
        EXPECT_EQ(TextOf(window), "Zenthoria");

        for (const ControlLayout& control : windowLayout.controls) {
            SCOPED_TRACE(std::string(control.name));
            const HWND handle = find(control.name);
            ASSERT_NE(handle, nullptr);
            EXPECT_EQ(GetParent(handle), control.parent.empty() ? window : find(control.parent));
            EXPECT_STRCASEEQ(ClassOf(handle).c_str(), NativeClass(control.kind));
            const RECT place = PlaceInParent(handle);
            EXPECT_EQ(place.left, control.place.left);
            EXPECT_EQ(place.top, control.place.top);
            if (!control.sizedToText) {
                EXPECT_EQ(place.right - place.left, control.place.width);
                EXPECT_EQ(place.bottom - place.top, control.place.height);
            } else {
                EXPECT_GT(place.right - place.left, 0);
            }
            EXPECT_EQ(Shown(TextOf(handle)), std::string(control.text));
            EXPECT_EQ(IsWindowEnabled(handle) != 0, control.enabled);
            EXPECT_TRUE(IsWindowVisible(handle) != 0 || !IsWindowVisible(window));
            if (control.kind == ControlKind::RadioButton) {
                EXPECT_EQ(SendMessageA(handle, BM_GETCHECK, 0, 0) == BST_CHECKED, control.selected);
            }
        }
    }
};

TEST_F(WindowLayoutTest, BoardWindowIsBuiltAsLaidOut) {
    ExpectBuiltAsLaidOut(Board().Handle(), layout::BoardWindowLayout(),
                         [this](std::string_view name) { return Board().Control(name); });
    EXPECT_TRUE(IsWindowVisible(Board().Handle()));
    EXPECT_TRUE(IsWindowEnabled(Board().Handle()));
}

TEST_F(WindowLayoutTest, RewardWindowIsBuiltAsLaidOutAndHidden) {
    ExpectBuiltAsLaidOut(Reward().Handle(), layout::RewardWindowLayout(),
                         [this](std::string_view name) { return Reward().Control(name); });
    EXPECT_FALSE(IsWindowVisible(Reward().Handle()));
    // Owned by the board: it stays over it and takes no taskbar entry of its own.
    EXPECT_EQ(GetWindow(Reward().Handle(), GW_OWNER), Board().Handle());
}

// Windows' own Tahoma: the bold texts in its bold face, the others in the regular one.
TEST_F(WindowLayoutTest, TextsUseTahomaAndItsOwnBoldFace) {
    namespace names = layout::board;
    for (const std::string_view name : {names::kNewGame, names::kExit, names::kCredits}) {
        SCOPED_TRACE(std::string(name));
        EXPECT_EQ(FaceOf(Board().Control(name)), "Tahoma Bold");
    }
    for (const std::string_view name : {names::kEasy, names::kFirstPack}) {
        SCOPED_TRACE(std::string(name));
        EXPECT_EQ(FaceOf(Board().Control(name)), "Tahoma Regular");
    }
}

// Tab visits the enabled push buttons and each panel's selected radio button in the layout's
// order, from "Start a new game", which has the focus first, and round again.
TEST_F(WindowLayoutTest, TabMovesTheFocusInTheLayoutsOrder) {
    namespace names = layout::board;
    EXPECT_EQ(GetFocus(), Board().Control(names::kNewGame));
    const std::string_view expected[] = {names::kChangeLevel, names::kHard, names::kFirstPack,
                                         names::kExit, names::kNewGame};
    for (const std::string_view name : expected) {
        SCOPED_TRACE(std::string(name));
        const HWND focus = GetFocus();
        PostMessageA(focus, WM_KEYDOWN, VK_TAB, 0);
        PostMessageA(focus, WM_KEYUP, VK_TAB, 0);
        Pump();
        EXPECT_EQ(GetFocus(), Board().Control(name));
    }
}

// The arrow keys move within a panel's radio buttons and select the one they reach, as the
// system's radio buttons do; Tab then stops at the selected one.
TEST_F(WindowLayoutTest, ArrowKeysMoveTheSelectionWithinARadioGroup) {
    namespace names = layout::board;
    const HWND easy = Board().Control(names::kEasy);
    const HWND hard = Board().Control(names::kHard);
    const auto press = [this](WPARAM key) {
        const HWND focus = GetFocus();
        PostMessageA(focus, WM_KEYDOWN, key, 0);
        PostMessageA(focus, WM_KEYUP, key, 0);
        Pump();
    };
    SetFocus(hard);
    press(VK_LEFT);
    EXPECT_EQ(GetFocus(), easy);
    EXPECT_EQ(SendMessageA(easy, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageA(hard, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    SetFocus(Board().Control(names::kChangeLevel));
    press(VK_TAB);
    EXPECT_EQ(GetFocus(), easy);
    press(VK_RIGHT);
    EXPECT_EQ(GetFocus(), hard);
    EXPECT_EQ(SendMessageA(hard, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageA(easy, BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

// Enter and Space press the focused push button: here "Change the game level" with EASY
// selected, which deals the easy board.
TEST_F(WindowLayoutTest, EnterAndSpacePressTheFocusedButton) {
    namespace names = layout::board;
    for (const WPARAM key : {WPARAM{VK_RETURN}, WPARAM{VK_SPACE}}) {
        SCOPED_TRACE(key);
        Click(Board().Control(names::kHard));
        Click(Board().Control(names::kEasy));
        ASSERT_EQ(State().cardCount, 100);
        SetFocus(Board().Control(names::kChangeLevel));
        const HWND focus = GetFocus();
        PostMessageA(focus, WM_KEYDOWN, key, 0);
        PostMessageA(focus, WM_CHAR, key == VK_RETURN ? '\r' : ' ', 0);
        PostMessageA(focus, WM_KEYUP, key, 0);
        Pump();
        EXPECT_EQ(State().cardCount, 50);
        Click(Board().Control(names::kHard));
        Click(Board().Control(names::kChangeLevel));
    }
}

}  // namespace
}  // namespace zenthoria::ui::win32::testing
