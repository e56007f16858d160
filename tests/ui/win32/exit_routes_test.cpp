// The real zenthoria.exe, started as a player starts it, ended by each of its exit routes: it
// exits with code 0 and has stored the run counter. Also from the reward window, with the board
// disabled, by the taskbar's Close.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "board_cards.h"
#include "core/game.h"
#include "game_key_under_test.h"
#include "game_process_win32.h"
#include "recording_effects.h"
#include "ui/common/window_scale.h"
#include "ui/layout/game_layouts.h"

namespace zenthoria::ui::win32::testing {
namespace {

using settings::testing::DwordValue;
using settings::testing::KeyContents;

// The build gives the program's path as the build machine names it; under Wine the host's root
// is drive Z:. The path is plain ASCII.
std::wstring ProgramPath() {
    std::string path = ZENTHORIA_EXE;
    if (!path.empty() && path.front() == '/') {
        path = "Z:" + path;
    }
    for (char& character : path) {
        if (character == '/') {
            character = '\\';
        }
    }
    return {path.begin(), path.end()};
}

HWND ExitButton(HWND board) {
    return FindWindowExA(board, nullptr, "Button", "Exit the game");
}

struct ExitRoute {
    const char* name;
    void (*end)(HWND board);
};

const ExitRoute kExitRoutes[] = {
    {"Exit button", [](HWND board) { PostMessageA(ExitButton(board), BM_CLICK, 0, 0); }},
    {"close request", [](HWND board) { PostMessageA(board, WM_CLOSE, 0, 0); }},
    {"end of the session",
     [](HWND board) {
         if (SendMessageA(board, WM_QUERYENDSESSION, 0, 0) != FALSE) {
             SendMessageA(board, WM_ENDSESSION, TRUE, 0);
         }
     }},
};

TEST(ExitRoutes, EveryRouteExitsWithZeroAndStoresTheRunCounter) {
    const auto key = settings::testing::MakeGameKeyUnderTest();
    std::int32_t runs = 0;
    for (const ExitRoute& route : kExitRoutes) {
        SCOPED_TRACE(route.name);
        test_support::GameProcess game(ProgramPath());
        ASSERT_TRUE(game.Started()) << ZENTHORIA_EXE;
        const HWND board = game.WaitForWindow(L"ZenthoriaBoard");
        ASSERT_NE(board, nullptr);
        ++runs;
        route.end(board);
        EXPECT_EQ(game.ExitCode(), 0);
        key->ExpectHolds(KeyContents{{DwordValue("Set", runs), DwordValue("Pic", 0)}});
    }
}

// A control of the board window, or of one of its panels, by its text.
HWND ControlWithText(HWND board, const std::string& text) {
    struct Search {
        std::string text;
        HWND found = nullptr;
    } search{text};
    EnumChildWindows(
        board,
        [](HWND control, LPARAM lParam) -> BOOL {
            auto* wanted = reinterpret_cast<Search*>(lParam);
            char shown[64] = {};
            GetWindowTextA(control, shown, sizeof(shown));
            if (wanted->text == shown) {
                wanted->found = control;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Switches the first board of a run with this run counter to EASY and wins it by pressing every
// pair, as the mouse would: half the pairs, half the laughs to wait for. The deals are known:
// they follow from the run counter alone. Returns the run counter the game has then.
std::int32_t WinAnEasyGame(HWND board, std::int32_t runCounter) {
    core::testing::RecordingEffects effects;
    core::Game game(effects);
    game.SetRunCounter(runCounter);
    game.StartUpGame();
    game.ChangeLevel(core::Level::Easy);
    SendMessageA(ControlWithText(board, "EASY"), BM_CLICK, 0, 0);
    PostMessageA(ControlWithText(board, "Change the game level"), BM_CLICK, 0, 0);

    std::map<std::int32_t, std::vector<std::int32_t>> pairs;
    for (std::int32_t card = 1; card <= game.State().cardCount; ++card) {
        pairs[game.State().cards[card].value].push_back(card);
    }
    // Whatever the window's scale, its client area is the board's layout stretched evenly.
    RECT client{};
    GetClientRect(board, &client);
    const double scale = static_cast<double>(client.right) /
                         static_cast<double>(layout::BoardWindowLayout().clientSize.width);
    for (const auto& [value, cards] : pairs) {
        for (const std::int32_t card : cards) {
            const core::CardPoint centre = test_support::CentreOf(game.State(), card);
            const LPARAM where = MAKELPARAM(Scaled(centre.x, scale), Scaled(centre.y, scale));
            PostMessageA(board, WM_LBUTTONDOWN, MK_LBUTTON, where);
            PostMessageA(board, WM_LBUTTONUP, 0, where);
        }
    }
    return game.RunCounter();
}

// On Windows the taskbar entry is the board window's, and its Close reaches the board as
// WM_SYSCOMMAND/SC_CLOSE, also while the board is disabled behind the reward window.
TEST(ExitRoutes, TheTaskbarsCloseEndsTheGameWhileTheRewardWindowIsShown) {
    const auto key = settings::testing::MakeGameKeyUnderTest();
    test_support::GameProcess game(ProgramPath());
    ASSERT_TRUE(game.Started()) << ZENTHORIA_EXE;
    const HWND board = game.WaitForWindow(L"ZenthoriaBoard");
    ASSERT_NE(board, nullptr);
    const std::int32_t runCounter = WinAnEasyGame(board, 1);
    // The game waits for each pair's laugh, a second or so each.
    ASSERT_NE(game.WaitForWindow(L"ZenthoriaReward", 120000), nullptr);
    EXPECT_FALSE(IsWindowEnabled(board));

    PostMessageA(board, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(game.ExitCode(), 0);
    key->ExpectHolds(KeyContents{{DwordValue("Set", runCounter), DwordValue("Pic", 1)}});
}

}  // namespace
}  // namespace zenthoria::ui::win32::testing
