// Every way the game can end, on the real executable: the exit code, and whether the run counter
// "Set" reached the settings file. The run starts from a stored 4, so start-up writes 5 and the
// new game played before each ending brings the counter in memory to 6; a stored 6 shows that
// the ending saved it.
#include <gtest/gtest.h>
#include <signal.h>

#include <cctype>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "game_under_xvfb.h"
#include "key_file_helpers.h"
#include "temporary_folder.h"

namespace zenthoria::app {
namespace {

using namespace std::chrono_literals;
using test_support::GameKeyText;
using test_support::PutGameKeyFile;
using test_support::TemporaryFolder;
using testing::GameUnderXvfb;
using testing::ProcessEnd;
using testing::StoredSet;

// The board window and the places on it that a person clicks.
constexpr int kBoardWidth = 884;
constexpr int kBoardHeight = 670;
constexpr int kFirstCardLeft = 20;
constexpr int kFirstCardTop = 20;
constexpr int kCardEdge = 60;
constexpr int kButtonCentreX = 760;
constexpr int kNewGameButtonCentreY = 116;
constexpr int kExitButtonCentreY = 524;

enum class Route {
    kExitButton,
    kCloseRequest,           // the window system asks the board window to close
    kTerminateSignal,        // SIGTERM, as the session manager sends at logoff
    kHangUpSignal,           // SIGHUP, when the terminal it was started from goes away
    kDisplayGone,            // the X server stops before the game is asked to close
    kKilled,                 // SIGKILL: nothing of the game runs
    kTerminateInStartUpBox,  // SIGTERM while the box of a failed first read is open, then OK
};

struct ExitCase {
    const char* title;
    Route route;
    std::optional<int> exitCode;  // nullopt: ended by SIGKILL
    const char* storedSet;        // "Set" in the file afterwards
};

void PrintTo(const ExitCase& c, std::ostream* out) {
    *out << c.title;
}

const std::vector<ExitCase> kCases = {
    {"Exit button", Route::kExitButton, 0, "dword:00000006"},
    {"close request", Route::kCloseRequest, 0, "dword:00000006"},
    {"SIGTERM", Route::kTerminateSignal, 0, "dword:00000006"},
    {"SIGHUP", Route::kHangUpSignal, 0, "dword:00000006"},
    {"display gone", Route::kDisplayGone, 0, "dword:00000006"},
    {"killed", Route::kKilled, std::nullopt, "dword:00000005"},
    // The read failed, so the counter in memory stayed 0, and the ending stores that.
    {"SIGTERM during the start-up box", Route::kTerminateInStartUpBox, 0, "dword:00000000"},
};

class ExitRoutes : public ::testing::TestWithParam<ExitCase> {
  protected:
    // Opens a card and starts a new game, waiting to see each on the screen, so that the game
    // has taken both before the ending begins.
    void PlayANewGame(GameUnderXvfb& game, unsigned long board) {
        // A window is shown before its first paint, which only then draws the card back.
        const std::vector<unsigned long> unpainted(kCardEdge * kCardEdge, 0);
        ASSERT_TRUE(game.WaitUntilPixelsDiffer(board, kFirstCardLeft, kFirstCardTop, kCardEdge,
                                               kCardEdge, unpainted));
        const std::vector<unsigned long> back =
            game.Pixels(board, kFirstCardLeft, kFirstCardTop, kCardEdge, kCardEdge);
        game.Click(board, kFirstCardLeft + kCardEdge / 2, kFirstCardTop + kCardEdge / 2);
        ASSERT_TRUE(game.WaitUntilPixelsDiffer(board, kFirstCardLeft, kFirstCardTop, kCardEdge,
                                               kCardEdge, back));
        game.Click(board, kButtonCentreX, kNewGameButtonCentreY);
        ASSERT_TRUE(game.WaitUntilPixelsEqual(board, kFirstCardLeft, kFirstCardTop, kCardEdge,
                                              kCardEdge, back));
    }

    TemporaryFolder work_;
    std::string config_ = work_.Path() + "/config";
};

TEST_P(ExitRoutes, EndWithTheirExitCodeAndStoredCounter) {
    const ExitCase& c = GetParam();
    const bool startUpFails = c.route == Route::kTerminateInStartUpBox;
    PutGameKeyFile(
        config_, startUpFails ? GameKeyText({"\"Pic\"=dword:00000000"})
                              : GameKeyText({"\"Set\"=dword:00000004", "\"Pic\"=dword:00000000"}));
    GameUnderXvfb game(work_.Path(), config_);

    if (startUpFails) {
        const std::optional<unsigned long> box =
            game.WaitForWindowNotOfSize(kBoardWidth, kBoardHeight);
        ASSERT_TRUE(box);
        game.SignalGame(SIGTERM);
        // The box's own loop takes the signal first; OK afterwards ends the start-up.
        std::this_thread::sleep_for(300ms);
        game.PressReturn(*box);
    } else {
        const std::optional<unsigned long> board =
            game.WaitForWindowOfSize(kBoardWidth, kBoardHeight);
        ASSERT_TRUE(board);
        PlayANewGame(game, *board);
        switch (c.route) {
            case Route::kExitButton:
                game.Click(*board, kButtonCentreX, kExitButtonCentreY);
                break;
            case Route::kCloseRequest:
                game.RequestClose(*board);
                break;
            case Route::kTerminateSignal:
                game.SignalGame(SIGTERM);
                break;
            case Route::kHangUpSignal:
                game.SignalGame(SIGHUP);
                break;
            case Route::kDisplayGone:
                game.StopDisplay();
                break;
            case Route::kKilled:
                game.SignalGame(SIGKILL);
                break;
            case Route::kTerminateInStartUpBox:
                break;
        }
    }

    const ProcessEnd end = game.WaitForGameEnd(20s);
    ASSERT_TRUE(end.ended) << "still running";
    if (c.exitCode) {
        EXPECT_EQ(end.signal, 0);
        EXPECT_EQ(end.exitCode, *c.exitCode);
    } else {
        EXPECT_EQ(end.signal, SIGKILL);
    }
    EXPECT_EQ(StoredSet(config_), c.storedSet);
}

std::string CaseName(const ::testing::TestParamInfo<ExitCase>& param) {
    std::string name;
    for (const char* p = param.param.title; *p != '\0'; ++p) {
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Routes, ExitRoutes, ::testing::ValuesIn(kCases), CaseName);

}  // namespace
}  // namespace zenthoria::app
