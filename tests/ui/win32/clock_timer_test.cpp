// The board's clock when the system has no timer to give: at start-up the windows are not built,
// and later, when a new game restarts the clock, the player reads why in the error box.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/layout/game_layouts.h"
#include "ui/win32/clock_timer.h"
#include "ui/win32/error_box.h"
#include "ui/win32/game_windows.h"
#include "window_test_support.h"

namespace zenthoria::ui::win32::testing {
namespace {

using settings::testing::DwordValue;
using settings::testing::KeyContents;

bool NoTimer(HWND /*window*/, UINT_PTR /*id*/, UINT /*milliseconds*/) {
    return false;
}

// Every timer refused for as long as the object lives; the system's afterwards.
class TimersRefused {
  public:
    TimersRefused() { SetTimerStarter(NoTimer); }
    ~TimersRefused() { SetTimerStarter(nullptr); }
    TimersRefused(const TimersRefused&) = delete;
    TimersRefused& operator=(const TimersRefused&) = delete;
};

TEST(ClockTimer, ARefusedTimerAtStartUpStopsTheBuildingOfTheWindows) {
    const auto key = settings::testing::MakeGameKeyUnderTest();
    key->Put(KeyContents{{DwordValue("Set", 4), DwordValue("Pic", 0)}});
    const TimersRefused refused;
    try {
        const GameWindows windows(key->Store(), [](std::string_view, bool) {});
        FAIL() << "the windows were built without a clock";
    } catch (const std::runtime_error& failure) {
        EXPECT_STREQ(failure.what(), "Not enough timers available");
    }
    // The clock comes before the run counter.
    key->ExpectHolds(KeyContents{{DwordValue("Set", 4), DwordValue("Pic", 0)}});
}

TEST(ClockTimer, ARefusedTimerAtStartUpEndsTheProgramWithCodeOneAfterTheBox) {
    const auto key = settings::testing::MakeGameKeyUnderTest();
    key->Put(KeyContents{{DwordValue("Set", 4), DwordValue("Pic", 0)}});
    std::vector<std::string> boxes;
    SetErrorBoxPresenter([&boxes](const std::string& caption, const std::string& text) {
        boxes.push_back(caption + ": " + text);
    });
    int exitCode = -1;
    {
        const TimersRefused refused;
        // Windows built after all end their message loop at once instead of waiting for a player.
        PostQuitMessage(0);
        exitCode = RunGame(
            [&key] {
                return std::make_unique<GameWindows>(key->Store(), [](std::string_view, bool) {});
            },
            SW_SHOWNORMAL);
    }
    SetErrorBoxPresenter(nullptr);
    MSG quit{};
    PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);

    EXPECT_EQ(exitCode, 1);
    EXPECT_EQ(boxes, std::vector<std::string>{"Application Error: Not enough timers available."});
    key->ExpectHolds(KeyContents{{DwordValue("Set", 4), DwordValue("Pic", 0)}});
}

using ClockRestartTest = GameWindowsTest;

TEST_F(ClockRestartTest, ARefusedTimerWhenANewGameRestartsTheClockReachesTheErrorBox) {
    WinTheGame();  // the clock stops
    Click(Reward().Control(layout::reward::kBack));
    ASSERT_FALSE(Board().TimerRunning());
    {
        const TimersRefused refused;
        Click(Board().Control(layout::board::kNewGame));
    }
    EXPECT_EQ(errorBoxes_, std::vector<std::string>{"Zenthoria: Not enough timers available."});
    EXPECT_FALSE(Board().TimerRunning());
    EXPECT_EQ(State().pairsFound, 0) << "the new game is dealt all the same";

    // The next new game finds a timer again.
    Click(Board().Control(layout::board::kNewGame));
    EXPECT_TRUE(Board().TimerRunning());
    EXPECT_EQ(errorBoxes_.size(), 1U);
}

}  // namespace
}  // namespace zenthoria::ui::win32::testing
