// The endings that come from outside the game on a Wayland session: SIGTERM (the session manager
// at logoff) and the compositor's end (the session's end, or a crash). Each stores the run counter
// and exits with code 0, as on X11. The run starts from a stored 4, so start-up writes 5 and the
// new game played before each ending brings the counter in memory to 6.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <string>

#include "board_on_output.h"
#include "game_under_sway.h"
#include "key_file_helpers.h"
#include "replayed_game.h"
#include "temporary_folder.h"

namespace zenthoria::app {
namespace {

using namespace std::chrono_literals;
using test_support::GameKeyText;
using test_support::PutGameKeyFile;
using test_support::ReplayedGame;
using test_support::TemporaryFolder;
using testing::GameUnderSway;
using testing::ProcessEnd;
using testing::ShownWindow;
using testing::StoredSet;
using testing::WaitUntilCellShows;
using testing::WindowOnOutput;

// At output scale 1 a card's cell is its tile, pixel for pixel.
constexpr double kSamePicture = 1.0;
constexpr int kButtonCentreX = 760;
constexpr int kNewGameCentreY = 116;

enum class Ending { kTerminateSignal, kCompositorGone };

struct EndingCase {
    const char* title;
    Ending ending;
};

void PrintTo(const EndingCase& c, std::ostream* out) {
    *out << c.title;
}

class WaylandEndings : public ::testing::TestWithParam<EndingCase> {
  protected:
    TemporaryFolder work_;
    std::string config_ = work_.Path() + "/config";
};

TEST_P(WaylandEndings, StoreTheCounterAndExitWithZero) {
    PutGameKeyFile(config_, GameKeyText({"\"Set\"=dword:00000004", "\"Pic\"=dword:00000000"}));
    const ReplayedGame replay(4);
    GameUnderSway game(work_.Path(), config_);
    const std::optional<ShownWindow> shown = game.WaitForGameWindow(std::nullopt, 30s);
    ASSERT_TRUE(shown) << "no board window";
    const WindowOnOutput board(*shown, testing::kBoardWidth, testing::kBoardHeight, game);

    // A card opened, then a new game that turns it back: the game has taken both.
    const core::GameState& state = replay.State();
    ASSERT_TRUE(WaitUntilCellShows(game, board, state, 1, 0, kSamePicture))
        << "the board was never drawn";
    board.ClickCard(game, state, 1);
    ASSERT_TRUE(WaitUntilCellShows(game, board, state, 1, state.cards[1].value, kSamePicture));
    board.ClickAt(game, kButtonCentreX, kNewGameCentreY);
    ASSERT_TRUE(WaitUntilCellShows(game, board, state, 1, 0, kSamePicture)) << "no new game";

    switch (GetParam().ending) {
        case Ending::kTerminateSignal:
            game.SignalGame(SIGTERM);
            break;
        case Ending::kCompositorGone:
            game.StopCompositor();
            break;
    }

    const ProcessEnd end = game.WaitForGameEnd(30s);
    ASSERT_TRUE(end.ended) << "still running";
    EXPECT_EQ(end.signal, 0) << game.GameOutput();
    EXPECT_EQ(end.exitCode, 0) << game.GameOutput();
    EXPECT_EQ(StoredSet(config_), "dword:00000006");
}

const EndingCase kEndings[] = {
    {"SIGTERM", Ending::kTerminateSignal},
    {"CompositorGone", Ending::kCompositorGone},
};

INSTANTIATE_TEST_SUITE_P(Endings, WaylandEndings, ::testing::ValuesIn(kEndings),
                         [](const ::testing::TestParamInfo<EndingCase>& param) {
                             return std::string(param.param.title);
                         });

}  // namespace
}  // namespace zenthoria::app
