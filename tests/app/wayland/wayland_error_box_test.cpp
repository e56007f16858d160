// An error box open while the output changes under the game: after a timely EASY win, Save fails
// and its box is open when the output's scale goes from 1 to 2, so that both of the game's windows
// must shrink. The box stays the game's topmost window, focused and whole on the output; once the
// player closes it, the game goes on (Back leads to the board).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "board_on_output.h"
#include "game_under_sway.h"
#include "key_file_helpers.h"
#include "replayed_game.h"
#include "temporary_folder.h"
#include "ui/layout/game_layouts.h"

namespace zenthoria::app {
namespace {

using namespace std::chrono_literals;
using test_support::GameKeyText;
using test_support::PutGameKeyFile;
using test_support::ReplayedGame;
using test_support::TemporaryFolder;
using testing::GameUnderSway;
using testing::ShownWindow;
using testing::WindowOnOutput;
using Clock = std::chrono::steady_clock;

// At output scale 1 a card's cell is its tile, pixel for pixel.
constexpr double kSamePicture = 1.0;

// The game's windows as the compositor lists them, for a failure's message.
std::string Describe(const std::vector<ShownWindow>& windows, std::optional<long> focused) {
    std::ostringstream text;
    text << windows.size() << " windows, bottom to top:";
    for (const ShownWindow& window : windows) {
        text << " [" << window.id << " " << window.left << "," << window.top << " " << window.width
             << "x" << window.height << (focused == window.id ? " focused" : "") << "]";
    }
    return text.str();
}

// Waits until the condition holds of the game's windows; false, with what was last seen, when the
// time is up.
template <typename Condition>
bool WaitForWindows(GameUnderSway& game, Condition condition, std::string& seen,
                    std::chrono::seconds within = 20s) {
    const Clock::time_point deadline = Clock::now() + within;
    for (;;) {
        const std::vector<ShownWindow> windows = game.GameWindows();
        const std::optional<long> focused = game.FocusedWindow();
        seen = Describe(windows, focused) + " on " + std::to_string(game.LogicalWidth()) + "x" +
               std::to_string(game.LogicalHeight());
        if (condition(windows, focused)) {
            return true;
        }
        if (Clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(100ms);
    }
}

bool Whole(const ShownWindow& window, const GameUnderSway& game) {
    return window.left >= 0 && window.top >= 0 &&
           window.left + window.width <= game.LogicalWidth() &&
           window.top + window.height <= game.LogicalHeight();
}

TEST(WaylandErrorBox, StaysOnTopThroughAChangeOfScaleAndTheGameGoesOnAfterIt) {
    TemporaryFolder work;
    const std::string config = work.Path() + "/config";
    PutGameKeyFile(config, GameKeyText({"\"Set\"=dword:00000004", "\"Pic\"=dword:00000000"}));
    // A folder in the picture's way: Save fails for any user, root included.
    std::filesystem::create_directory(work.Path() + "/img1.jpg");
    ReplayedGame replay(4);
    GameUnderSway game(work.Path(), config);
    const std::optional<ShownWindow> shownBoard = game.WaitForGameWindow(std::nullopt, 30s);
    ASSERT_TRUE(shownBoard) << "no board window";
    const WindowOnOutput board(*shownBoard, testing::kBoardWidth, testing::kBoardHeight, game);
    ASSERT_TRUE(testing::WaitUntilCellShows(game, board, replay.State(), 1, 0, kSamePicture))
        << "the board was never drawn";
    testing::WinEasyBoard(game, board, replay);
    const std::optional<ShownWindow> shownReward = game.WaitForGameWindow(shownBoard->id, 120s);
    ASSERT_TRUE(shownReward) << "no reward window";
    const WindowOnOutput reward(*shownReward, testing::kRewardWidth, testing::kRewardHeight, game);

    reward.ClickControl(game, ui::layout::RewardWindowLayout(), ui::layout::reward::kSave);
    long box = 0;
    std::string seen;
    ASSERT_TRUE(WaitForWindows(
        game,
        [&](const std::vector<ShownWindow>& windows, std::optional<long> focused) {
            for (const ShownWindow& window : windows) {
                if (window.id != shownBoard->id && window.id != shownReward->id &&
                    focused == window.id) {
                    box = window.id;
                    return true;
                }
            }
            return false;
        },
        seen))
        << "no error box: " << seen;

    game.SetOutputScale("2");
    // The windows settle: the board and the reward window shrink, perhaps shown anew, and the box
    // with them (then a new node, told apart by its size: the smallest).
    const auto boxOnTop = [&](const std::vector<ShownWindow>& windows,
                              std::optional<long> focused) {
        if (windows.size() != 3) {
            return false;
        }
        const ShownWindow& top = windows.back();
        box = top.id;
        return focused == top.id && top.height < windows[0].height &&
               top.height < windows[1].height && Whole(top, game);
    };
    EXPECT_TRUE(WaitForWindows(game, boxOnTop, seen)) << "the box is not on top: " << seen;
    // ... and stays so.
    std::this_thread::sleep_for(1s);
    EXPECT_TRUE(WaitForWindows(game, boxOnTop, seen, 0s)) << "the box is not on top: " << seen;

    game.CloseWindow(box);
    std::vector<ShownWindow> left;
    ASSERT_TRUE(WaitForWindows(
        game,
        [&](const std::vector<ShownWindow>& windows, std::optional<long> /*focused*/) {
            left = windows;
            return windows.size() == 2 && Whole(windows[0], game) && Whole(windows[1], game);
        },
        seen))
        << "the box did not close, or left the windows cut off: " << seen;

    // Back, on the reward window (the narrower of the two at one scale), hides it.
    const ShownWindow& rewardNow = left[0].width < left[1].width ? left[0] : left[1];
    WindowOnOutput(rewardNow, testing::kRewardWidth, testing::kRewardHeight, game)
        .ClickControl(game, ui::layout::RewardWindowLayout(), ui::layout::reward::kBack);
    EXPECT_TRUE(WaitForWindows(
        game,
        [&](const std::vector<ShownWindow>& windows, std::optional<long> /*focused*/) {
            return windows.size() == 1;
        },
        seen))
        << "Back did not lead to the board: " << seen;
}

}  // namespace
}  // namespace zenthoria::app
