// The real zenthoria.exe, started as a player starts it, ended by each of its exit routes: it
// exits with code 0 and has stored the run counter.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "game_key_under_test.h"
#include "ui/layout/game_layouts.h"

namespace zenthoria::ui::win32::testing {
namespace {

using settings::testing::DwordValue;
using settings::testing::KeyContents;

// The build gives the program's path as the build machine names it; under Wine the host's root
// is drive Z:.
std::string ProgramPath() {
    std::string path = ZENTHORIA_EXE;
    if (!path.empty() && path.front() == '/') {
        path = "Z:" + path;
    }
    for (char& character : path) {
        if (character == '/') {
            character = '\\';
        }
    }
    return path;
}

class RunningGame {
  public:
    RunningGame() {
        STARTUPINFOA startup{};
        startup.cb = sizeof(startup);
        std::string commandLine = "\"" + ProgramPath() + "\"";
        started_ = CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                  nullptr, &startup, &process_) != 0;
    }
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;
    ~RunningGame() {
        if (started_) {
            if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
                TerminateProcess(process_.hProcess, 99);
            }
            CloseHandle(process_.hThread);
            CloseHandle(process_.hProcess);
        }
    }

    bool Started() const { return started_; }

    // The board window, once the program has built it and is waiting for input.
    HWND BoardWindow() {
        WaitForInputIdle(process_.hProcess, 60000);
        for (int attempt = 0; attempt < 600; ++attempt) {
            const HWND board = FindWindowA("ZenthoriaBoard", nullptr);
            if (board != nullptr && IsWindowVisible(board)) {
                return board;
            }
            Sleep(100);
        }
        return nullptr;
    }

    // The exit code, once the program has ended; -1 if it does not end within a minute.
    long ExitCode() {
        if (WaitForSingleObject(process_.hProcess, 60000) != WAIT_OBJECT_0) {
            return -1;
        }
        DWORD code = 0;
        GetExitCodeProcess(process_.hProcess, &code);
        return static_cast<long>(code);
    }

  private:
    PROCESS_INFORMATION process_{};
    bool started_ = false;
};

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
        RunningGame game;
        ASSERT_TRUE(game.Started()) << ProgramPath();
        const HWND board = game.BoardWindow();
        ASSERT_NE(board, nullptr);
        ++runs;
        route.end(board);
        EXPECT_EQ(game.ExitCode(), 0);
        key->ExpectHolds(KeyContents{{DwordValue("Set", runs), DwordValue("Pic", 0)}});
    }
}

}  // namespace
}  // namespace zenthoria::ui::win32::testing
