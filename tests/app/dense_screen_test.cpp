// The real executable on a full HD screen, at Qt's plain scaling and at a scaling of 1.75 that
// leaves a logical screen (1097 x 617) smaller than the board window: the windows always lie
// wholly on the screen. A timely win there shows the reward window over the disabled board, and
// a close request to the board then (the taskbar's Close) ends the game in order.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "board_cards.h"
#include "core/game.h"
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
using testing::ScreenSetting;
using testing::StoredSet;
using testing::WindowGeometry;

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
constexpr int kBoardWidth = 884;

// Centres of the controls a person clicks, in layout pixels.
constexpr int kButtonCentreX = 760;
constexpr int kNewGameCentreY = 116;
constexpr int kChangeLevelCentreY = 172;
constexpr int kEasyCentreX = 712;
constexpr int kEasyCentreY = 230;

bool WhollyOnScreen(const WindowGeometry& window) {
    return window.left >= 0 && window.top >= 0 && window.left + window.width <= kScreenWidth &&
           window.top + window.height <= kScreenHeight;
}

// The game's rules with nothing to show: the same deals as the game under test, which replays
// the same number of deals from the same unseeded generator.
class Unseen : public core::Effects {
    void RedrawCards() noexcept override {}
    void RepaintAll() noexcept override {}
    void ShowClockText(std::string_view /*text*/) noexcept override {}
    bool TimerRunning() const noexcept override { return running_; }
    void StartTimer() noexcept override { running_ = true; }
    void StopTimer() noexcept override { running_ = false; }
    void DisableBoard() noexcept override {}
    void ShowReward() noexcept override {}
    void PlayCue(core::Cue /*cue*/, bool /*wait*/) noexcept override {}
    void Pause(std::chrono::milliseconds /*duration*/) noexcept override {}

    bool running_ = true;
};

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

    // Where a point of the layout lies in the window: the window shows the whole layout.
    const double scale = static_cast<double>(boardPlace.width) / kBoardWidth;
    const auto click = [&](int x, int y) {
        game.Click(*board, static_cast<int>(std::lround(x * scale)),
                   static_cast<int>(std::lround(y * scale)));
        std::this_thread::sleep_for(30ms);
    };
    // The painted board takes clicks; before it, a click might fall on no window of the game.
    std::this_thread::sleep_for(1s);

    // A new game and the EASY level, as the game under test will deal them.
    Unseen unseen;
    core::Game rules(unseen);
    rules.SetRunCounter(5);
    rules.StartUpGame();
    click(kButtonCentreX, kNewGameCentreY);
    rules.NewGame();
    click(kEasyCentreX, kEasyCentreY);
    click(kButtonCentreX, kChangeLevelCentreY);
    rules.ChangeLevel(core::Level::Easy);

    // Every pair in turn: the game takes the presses in order, each pair's laugh played out.
    std::set<std::int32_t> matched;
    for (std::int32_t card = 1; card <= rules.State().cardCount; ++card) {
        if (matched.contains(card)) {
            continue;
        }
        const std::int32_t partner = test_support::PartnerOf(rules.State(), card);
        for (const std::int32_t pressed : {card, partner}) {
            const core::CardPoint centre = test_support::CentreOf(rules.State(), pressed);
            click(centre.x, centre.y);
        }
        matched.insert({card, partner});
    }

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
    std::snprintf(counter, sizeof counter, "dword:%08x", static_cast<unsigned>(rules.RunCounter()));
    EXPECT_EQ(StoredSet(config_), counter) << "the counter of the new game, saved at the end";
}

}  // namespace
}  // namespace zenthoria::app
