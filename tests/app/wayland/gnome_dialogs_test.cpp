// A timely EASY win under GNOME Shell, which places every window itself: the reward window comes
// up over the board, and so does the error box of a failed Save, on top and focused, as under
// sway and KWin; not beside or below the board, where mutter puts a window that overlaps nothing.
// Back after the box leads to the board.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "board_on_output.h"
#include "compositor_processes.h"
#include "game_under_gnome.h"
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
using testing::Describe;
using testing::GameUnderGnome;
using testing::ShownWindow;
using testing::WindowOnOutput;

// The card back however the compositor scales it.
constexpr double kSameCard = 10.0;

std::string Describe(const std::vector<ShownWindow>& windows) {
    std::ostringstream text;
    text << windows.size() << " windows, bottom to top:";
    for (const ShownWindow& window : windows) {
        text << " [" << Describe(window) << "]";
    }
    return text.str();
}

// Whether the window lies wholly within the board's frame: mutter centres a dialog on its parent
// (the reward window, a little narrower than the board, or the board).
bool OverTheBoard(const ShownWindow& window, const ShownWindow& board) {
    return window.left >= board.left && window.top >= board.top &&
           window.left + window.width <= board.left + board.width &&
           window.top + window.height <= board.top + board.height;
}

TEST(GnomeDialogs, RewardAndAFailedSavesBoxComeUpOverTheBoard) {
    TemporaryFolder work;
    const std::string config = work.Path() + "/config";
    PutGameKeyFile(config, GameKeyText({"\"Set\"=dword:00000004", "\"Pic\"=dword:00000000"}));
    // A folder in the picture's way: Save fails for any user, root included.
    std::filesystem::create_directory(work.Path() + "/img1.jpg");
    ReplayedGame replay(4);
    std::optional<GameUnderGnome> game;
    try {
        game.emplace(work.Path(), config);
    } catch (const testing::ShellUnavailable& unavailable) {
        GTEST_SKIP() << "no GNOME Shell to run the game under: " << unavailable.what();
    }
    const std::optional<ShownWindow> board = game->WaitForGameWindow(std::nullopt, 30s);
    ASSERT_TRUE(board) << "no board window; the game wrote: " << game->GameOutput();
    const WindowOnOutput boardOnOutput(*board, testing::kBoardWidth, testing::kBoardHeight, *game);
    ASSERT_TRUE(boardOnOutput.WhollyOnOutput()) << Describe(*board);
    ASSERT_TRUE(testing::WaitUntilCellShows(*game, boardOnOutput, replay.State(), 1, 0, kSameCard))
        << "the board was never drawn";

    testing::WinEasyBoard(*game, boardOnOutput, replay);

    std::optional<ShownWindow> reward = game->WaitForGameWindow(board->id, 120s);
    ASSERT_TRUE(reward) << "no reward window";
    // mutter takes a new window's place as final once the game has taken it up: until then the
    // window may be listed where it was first put.
    const long rewardId = reward->id;
    EXPECT_TRUE(testing::WaitUntil([&] {
        reward = game->Window(rewardId);
        return reward && OverTheBoard(*reward, *board) && game->WindowsAtRest();
    })) << "reward "
        << (reward ? Describe(*reward) : "gone") << ", board " << Describe(*board);
    ASSERT_TRUE(reward) << "the reward window closed";
    const WindowOnOutput rewardOnOutput(*reward, testing::kRewardWidth, testing::kRewardHeight,
                                        *game);
    EXPECT_TRUE(rewardOnOutput.WhollyOnOutput()) << Describe(*reward);

    ASSERT_TRUE(testing::WaitUntil([&] { return game->WindowsAtRest(); }))
        << "the reward window never came to rest";
    rewardOnOutput.ClickControl(*game, ui::layout::RewardWindowLayout(), ui::layout::reward::kSave);
    std::vector<ShownWindow> windows;
    ASSERT_TRUE(testing::WaitUntil([&] {
        windows = game->GameWindows();
        return windows.size() == 3 && game->FocusedWindow() == windows.back().id;
    })) << "no error box on top and focused: "
        << Describe(windows);
    ShownWindow box = windows.back();
    EXPECT_TRUE(testing::WaitUntil([&] {
        windows = game->GameWindows();
        if (windows.size() != 3 || windows.back().id != box.id) {
            return false;
        }
        box = windows.back();
        return OverTheBoard(box, *board) && game->WindowsAtRest();
    })) << "box "
        << Describe(box) << ", board " << Describe(*board);
    EXPECT_TRUE(box.left >= 0 && box.top >= 0 && box.left + box.width <= game->LogicalWidth() &&
                box.top + box.height <= game->LogicalHeight())
        << "box " << Describe(box);

    // The game waits on the box, and goes on after it: Back leads to the board.
    game->CloseWindow(box.id);
    ASSERT_TRUE(testing::WaitUntil([&] {
        windows = game->GameWindows();
        return windows.size() == 2 && game->WindowsAtRest();
    })) << "the box did not close: "
        << Describe(windows);
    rewardOnOutput.ClickControl(*game, ui::layout::RewardWindowLayout(), ui::layout::reward::kBack);
    EXPECT_TRUE(testing::WaitUntil([&] {
        windows = game->GameWindows();
        return windows.size() == 1;
    })) << "Back did not lead to the board: "
        << Describe(windows);
}

}  // namespace
}  // namespace zenthoria::app
