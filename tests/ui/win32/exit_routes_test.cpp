// The real zenthoria.exe, started as a player starts it, ended by each of its exit routes: it
// exits with code 0 and has stored the run counter.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "game_key_under_test.h"
#include "game_process_win32.h"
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

}  // namespace
}  // namespace zenthoria::ui::win32::testing
