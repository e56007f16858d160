// The real executable on a screen that shrinks from 1920 x 1080 to 1280 x 720 while it runs, as
// when the resolution is changed or a laptop leaves its dock: both windows, neither of which the
// player can move, are fitted and placed again, whole on the smaller screen, the reward window
// over the board at the board's scale; and the board then takes presses at its new scale.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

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
using testing::OnScreen;
using testing::ScreenSetting;
using testing::WindowGeometry;

constexpr int kBoardWidth = 884;
constexpr int kRewardWidth = 880;
constexpr int kSmallWidth = 1280;
constexpr int kSmallHeight = 720;

// Layout places a person clicks: the reward window's Back, the board's "Start a new game", the
// middle of the first card.
constexpr int kBackCentreX = 782;
constexpr int kBackCentreY = 628;
constexpr int kNewGameCentreX = 760;
constexpr int kNewGameCentreY = 116;
constexpr int kFirstCardCentre = 50;

std::string Describe(const WindowGeometry& window) {
    return std::to_string(window.width) + "x" + std::to_string(window.height) + " at " +
           std::to_string(window.left) + "," + std::to_string(window.top);
}

bool WhollyOnSmallScreen(const WindowGeometry& window) {
    return window.left >= 0 && window.top >= 0 && window.left + window.width <= kSmallWidth &&
           window.top + window.height <= kSmallHeight;
}

bool Inside(const WindowGeometry& inner, const WindowGeometry& outer) {
    return inner.left >= outer.left && inner.top >= outer.top &&
           inner.left + inner.width <= outer.left + outer.width &&
           inner.top + inner.height <= outer.top + outer.height;
}

// Asks until the answer is yes, or the time is up.
template <typename Condition>
bool Eventually(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(100ms);
    }
    return condition();
}

class ScreenChange : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        PutGameKeyFile(config_, GameKeyText({"\"Set\"=dword:00000004", "\"Pic\"=dword:00000000"}));
    }

    TemporaryFolder work_;
    std::string config_ = work_.Path() + "/config";
};

TEST_P(ScreenChange, AScreenThatShrinksUnderTheGameLeavesBothWindowsWholeOnIt) {
    GameUnderXvfb game(work_.Path(), config_, ScreenSetting{1920, 1080, GetParam(), true});
    const std::optional<unsigned long> board = game.WaitForGameWindow(std::nullopt, 20s);
    ASSERT_TRUE(board);
    const double scaleBefore = static_cast<double>(game.Geometry(*board).width) / kBoardWidth;
    testing::WinAnEasyGame(game, *board, scaleBefore, 4);
    const std::optional<unsigned long> reward = game.WaitForGameWindow(board, 120s);
    ASSERT_TRUE(reward) << "no reward window";

    ASSERT_TRUE(game.ResizeScreen(kSmallWidth, kSmallHeight)) << "the screen kept its size";
    const bool whole = Eventually([&] {
        return WhollyOnSmallScreen(game.Geometry(*board)) &&
               WhollyOnSmallScreen(game.Geometry(*reward));
    });
    const WindowGeometry boardPlace = game.Geometry(*board);
    const WindowGeometry rewardPlace = game.Geometry(*reward);
    ASSERT_TRUE(whole) << "board " << Describe(boardPlace) << ", reward " << Describe(rewardPlace);
    EXPECT_TRUE(Inside(rewardPlace, boardPlace)) << "the reward lies over the board";
    // At the board's scale: as much narrower than the board as the layout says.
    const double scale = static_cast<double>(boardPlace.width) / kBoardWidth;
    EXPECT_LE(std::abs(rewardPlace.width - OnScreen(kRewardWidth, scale)), 1)
        << Describe(rewardPlace);
    EXPECT_EQ(rewardPlace.height, boardPlace.height);

    // The windows take presses at their new scale: Back, then a new game turns the cleared
    // board's first card face down, and a press on it turns it up again. The pixels are read from
    // the screen, so each step is seen before the next.
    game.Click(*reward, OnScreen(kBackCentreX, scale), OnScreen(kBackCentreY, scale));
    ASSERT_TRUE(game.WaitUntilHidden(*reward)) << "Back did not take the press";
    const int cardLeft = OnScreen(kFirstCardCentre - 20, scale);
    const int cardEdge = OnScreen(40, scale);
    const auto firstCard = [&] {
        // A repaint under way settles first.
        std::this_thread::sleep_for(500ms);
        return game.Pixels(*board, cardLeft, cardLeft, cardEdge, cardEdge);
    };
    const std::vector<unsigned long> faceUp = firstCard();
    game.Click(*board, OnScreen(kNewGameCentreX, scale), OnScreen(kNewGameCentreY, scale));
    ASSERT_TRUE(game.WaitUntilPixelsDiffer(*board, cardLeft, cardLeft, cardEdge, cardEdge, faceUp))
        << "the new game did not take the press";
    const std::vector<unsigned long> faceDown = firstCard();
    game.Click(*board, OnScreen(kFirstCardCentre, scale), OnScreen(kFirstCardCentre, scale));
    EXPECT_TRUE(
        game.WaitUntilPixelsDiffer(*board, cardLeft, cardLeft, cardEdge, cardEdge, faceDown))
        << "the card did not take the press";
}

// Qt's plain scaling, where the board fits the smaller screen at its own size, and a scaling of
// 1.75, where neither screen holds it at its own size (1097 x 617 and 731 x 411 logical pixels).
INSTANTIATE_TEST_SUITE_P(QtScaling, ScreenChange, ::testing::Values("1", "1.75"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                             return param.param[1] == '\0' ? std::string("Plain")
                                                           : std::string("Scaled175");
                         });

}  // namespace
}  // namespace zenthoria::app
