// The board's clock when the system has no timer to give: at start-up the windows are not built,
// and later, when a new game restarts the clock, the player reads why in the error box.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ui/layout/game_layouts.h"
#include "ui/win32/clock_timer.h"
#include "window_test_support.h"

namespace zenthoria::ui::win32::testing {
namespace {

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
    const TimersRefused refused;
    try {
        const GameWindows windows(key->Store(), [](std::string_view, bool) {});
        FAIL() << "the windows were built without a clock";
    } catch (const std::runtime_error& failure) {
        EXPECT_STREQ(failure.what(), "Not enough timers available");
    }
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
