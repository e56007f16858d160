// A timely EASY win on an output of scale 2, where neither window fits at its layout size: the
// reward window comes up whole and over the board, Save writes the picture shown byte for byte,
// and both windows stay whole when the output's scale changes to 1.5, to 1 and back to 2.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "assets/embedded_resources.h"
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
using test_support::ReadWholeFile;
using test_support::ReplayedGame;
using test_support::TemporaryFolder;
using testing::Describe;
using testing::GameUnderSway;
using testing::OutputSetting;
using testing::ShownWindow;
using testing::WindowOnOutput;
using Clock = std::chrono::steady_clock;

// The card back however the compositor scales it.
constexpr double kSameCard = 10.0;

// The reward window once the game's windows have stayed as they are for a second. Under Qt 6.8 a
// press as soon as the compositor first listed the window was at times lost (about 1 run in 40),
// although the game had not shown the window anew; pressed once all has settled, it lands.
std::optional<ShownWindow> SettledReward(GameUnderSway& game) {
    const auto same = [](const std::vector<ShownWindow>& a, const std::vector<ShownWindow>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                          [](const ShownWindow& x, const ShownWindow& y) {
                              return x.id == y.id && x.left == y.left && x.top == y.top &&
                                     x.width == y.width && x.height == y.height;
                          });
    };
    std::vector<ShownWindow> windows = game.GameWindows();
    Clock::time_point unchangedSince = Clock::now();
    const Clock::time_point deadline = Clock::now() + 10s;
    while (Clock::now() < deadline && Clock::now() - unchangedSince < 1s) {
        std::this_thread::sleep_for(100ms);
        std::vector<ShownWindow> now = game.GameWindows();
        if (!same(now, windows)) {
            windows = std::move(now);
            unchangedSince = Clock::now();
        }
    }
    if (windows.size() != 2) {
        return std::nullopt;
    }
    // The board is the wider at any one scale.
    return windows[0].width < windows[1].width ? windows[0] : windows[1];
}

// Both windows once the compositor shows them whole on the output, or as it last showed them.
// They are told apart by width (the board is the wider at any one scale), not by the compositor's
// nodes: a window shown anew for a new scale is a new node.
bool BothWhole(GameUnderSway& game, std::string& seen) {
    const Clock::time_point deadline = Clock::now() + 20s;
    while (Clock::now() < deadline) {
        std::vector<ShownWindow> windows = game.GameWindows();
        if (windows.size() != 2) {
            seen = std::to_string(windows.size()) + " windows shown";
            std::this_thread::sleep_for(100ms);
            continue;
        }
        if (windows[0].width < windows[1].width) {
            std::swap(windows[0], windows[1]);
        }
        const std::optional<ShownWindow> board = windows[0];
        const std::optional<ShownWindow> reward = windows[1];
        seen = "board " + Describe(*board) + ", reward " + Describe(*reward) + " on " +
               std::to_string(game.LogicalWidth()) + "x" + std::to_string(game.LogicalHeight());
        if (WindowOnOutput(*board, testing::kBoardWidth, testing::kBoardHeight, game)
                .WhollyOnOutput() &&
            WindowOnOutput(*reward, testing::kRewardWidth, testing::kRewardHeight, game)
                .WhollyOnOutput()) {
            return true;
        }
        std::this_thread::sleep_for(100ms);
    }
    return false;
}

TEST(WaylandReward, TimelyEasyWinShowsTheRewardOverTheBoardAndSavesIt) {
    TemporaryFolder work;
    const std::string config = work.Path() + "/config";
    PutGameKeyFile(config, GameKeyText({"\"Set\"=dword:00000004", "\"Pic\"=dword:00000000"}));
    ReplayedGame replay(4);
    GameUnderSway game(work.Path(), config, OutputSetting{1920, 1080, "2"});
    const std::optional<ShownWindow> shownBoard = game.WaitForGameWindow(std::nullopt, 30s);
    ASSERT_TRUE(shownBoard) << "no board window";
    const WindowOnOutput board(*shownBoard, testing::kBoardWidth, testing::kBoardHeight, game);
    const core::GameState& state = replay.State();
    ASSERT_TRUE(testing::WaitUntilCellShows(game, board, state, 1, 0, kSameCard))
        << "the board was never drawn";

    testing::WinEasyBoard(game, board, replay);

    const std::optional<ShownWindow> shownReward = game.WaitForGameWindow(shownBoard->id, 120s);
    ASSERT_TRUE(shownReward) << "no reward window";
    const WindowOnOutput reward(*shownReward, testing::kRewardWidth, testing::kRewardHeight, game);
    EXPECT_TRUE(reward.WhollyOnOutput()) << Describe(*shownReward);
    // Over the board: the compositor places it there for the window it belongs to.
    const int rewardCentreX = shownReward->left + shownReward->width / 2;
    const int rewardCentreY = shownReward->top + shownReward->height / 2;
    EXPECT_TRUE(
        rewardCentreX >= shownBoard->left && rewardCentreX < shownBoard->left + shownBoard->width &&
        rewardCentreY >= shownBoard->top && rewardCentreY < shownBoard->top + shownBoard->height)
        << "reward " << Describe(*shownReward) << ", board " << Describe(*shownBoard);

    // Save, on the reward window: it lies above the disabled board, so the press is its own. The
    // compositor shows a window once it has drawn itself, ready for presses.
    const std::optional<ShownWindow> settledReward = SettledReward(game);
    ASSERT_TRUE(settledReward) << "the two windows did not settle";
    const WindowOnOutput settled(*settledReward, testing::kRewardWidth, testing::kRewardHeight,
                                 game);
    settled.ClickControl(game, ui::layout::RewardWindowLayout(), ui::layout::reward::kSave);
    const std::span<const std::byte> picture = assets::EmbeddedBytes("JPEG", "IMG1");
    const std::string expected(reinterpret_cast<const char*>(picture.data()), picture.size());
    std::optional<std::string> saved;
    const Clock::time_point deadline = Clock::now() + 20s;
    while (Clock::now() < deadline && (!saved || *saved != expected)) {
        std::this_thread::sleep_for(100ms);
        saved = ReadWholeFile(work.Path() + "/img1.jpg");
    }
    ASSERT_TRUE(saved) << "no img1.jpg";
    EXPECT_TRUE(*saved == expected) << "img1.jpg is not the picture shown";

    // Growing, and then shrinking again: a compositor keeps a window where it was, partly off an
    // output that shrinks under it.
    for (const char* scale : {"1.5", "1", "2"}) {
        game.SetOutputScale(scale);
        std::string seen;
        EXPECT_TRUE(BothWhole(game, seen)) << "at scale " << scale << ": " << seen;
    }
    // Shown anew for the new scales, the reward window still shows the picture it was won with.
    EXPECT_NE(ReadWholeFile(config + "/KORBELIN/ZENTHORIA.reg")
                  .value_or("")
                  .find("\"Pic\"=dword:00000001"),
              std::string::npos);
}

}  // namespace
}  // namespace zenthoria::app
