// The real executable on a full HD screen, at Qt's plain scaling and at a scaling of 1.75 that
// leaves a logical screen (1097 x 617) smaller than the board window: the windows always lie
// wholly on the screen. A timely win there shows the reward window over the disabled board, and
// a close request to the board then (the taskbar's Close) ends the game in order.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "game_under_xvfb.h"
#include "key_file_helpers.h"
#include "temporary_folder.h"
#include "timely_win.h"

namespace zenthoria::app {
namespace {

using namespace std::chrono_literals;
using test_support::GameKeyText;
using test_support::PutGameKeyFile;
using test_support::TemporaryFolder;
using testing::GameUnderXvfb;
using testing::ProcessEnd;
using testing::ScreenSetting;
using testing::StoredSet;
using testing::WindowGeometry;

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
constexpr int kBoardWidth = 884;

bool WhollyOnScreen(const WindowGeometry& window) {
    return window.left >= 0 && window.top >= 0 && window.left + window.width <= kScreenWidth &&
           window.top + window.height <= kScreenHeight;
}

class DenseScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        PutGameKeyFile(config_, GameKeyText({"\"Set\"=dword:00000004", "\"Pic\"=dword:00000000"}));
    }

    TemporaryFolder work_;
    std::string config_ = work_.Path() + "/config";
};

TEST_F(DenseScreen, AtPlainScalingTheBoardWindowIsCentredAtItsOwnSize) {
    GameUnderXvfb game(work_.Path(), config_, ScreenSetting{kScreenWidth, kScreenHeight, "1"});
    const std::optional<unsigned long> board = game.WaitForGameWindow(std::nullopt, 20s);
    ASSERT_TRUE(board);
    const WindowGeometry placed = game.Geometry(*board);
    EXPECT_EQ(placed.left, 518);
    EXPECT_EQ(placed.top, 205);
    EXPECT_EQ(placed.width, 884);
    EXPECT_EQ(placed.height, 670);
}

TEST_F(DenseScreen, AtScaling175BothWindowsLieOnTheScreenAndClosingTheDisabledBoardEndsInOrder) {
    GameUnderXvfb game(work_.Path(), config_, ScreenSetting{kScreenWidth, kScreenHeight, "1.75"});
    const std::optional<unsigned long> board = game.WaitForGameWindow(std::nullopt, 20s);
    ASSERT_TRUE(board);
    const WindowGeometry boardPlace = game.Geometry(*board);
    EXPECT_TRUE(WhollyOnScreen(boardPlace)) << boardPlace.left << "," << boardPlace.top << " "
                                            << boardPlace.width << "x" << boardPlace.height;
    EXPECT_GT(boardPlace.width, kBoardWidth) << "larger on the screen than at plain scaling";

    // The window shows the whole layout at this scale.
    const double scale = static_cast<double>(boardPlace.width) / kBoardWidth;
    const std::int32_t runCounter = testing::WinAnEasyGame(game, *board, scale, 4);

    const std::optional<unsigned long> reward = game.WaitForGameWindow(board, 120s);
    ASSERT_TRUE(reward) << "no reward window";
    const WindowGeometry rewardPlace = game.Geometry(*reward);
    EXPECT_TRUE(WhollyOnScreen(rewardPlace)) << rewardPlace.left << "," << rewardPlace.top << " "
                                             << rewardPlace.width << "x" << rewardPlace.height;

    // The taskbar's Close: a close request to the board window, which the win disabled.
    game.RequestClose(*board);
    const ProcessEnd end = game.WaitForGameEnd(20s);
    ASSERT_TRUE(end.ended) << "still running";
    EXPECT_EQ(end.signal, 0);
    EXPECT_EQ(end.exitCode, 0);
    char counter[16];
    std::snprintf(counter, sizeof counter, "dword:%08x", static_cast<unsigned>(runCounter));
    EXPECT_EQ(StoredSet(config_), counter) << "the counter of the new game, saved at the end";
}

}  // namespace
}  // namespace zenthoria::app
