// The second card of a turn is on screen while the game waits: pressed with the button held, the
// card shows its face in every capture the compositor gives while the game's GUI thread is
// blocked, in the pause and the wrong pair's cue, or in the laugh of a pair found.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "board_cards.h"
#include "board_on_output.h"
#include "game_under_sway.h"
#include "key_file_helpers.h"
#include "picture_difference.h"
#include "replayed_game.h"
#include "temporary_folder.h"

namespace zenthoria::app {
namespace {

using namespace std::chrono_literals;
using test_support::GameKeyText;
using test_support::MeanDifference;
using test_support::PutGameKeyFile;
using test_support::ReplayedGame;
using test_support::TemporaryFolder;
using testing::GameUnderSway;
using testing::ShownWindow;
using testing::Tile;
using testing::WindowOnOutput;
using Clock = std::chrono::steady_clock;

// At output scale 1 the board is drawn at its layout size: a card's cell is its tile, pixel for
// pixel, and anything else than a tiny difference is another picture.
constexpr double kSamePicture = 1.0;
constexpr int kCaptures = 3;
// The held press lies near the cell's bottom-right corner and stays there: moving the pointer
// would send the game events, which wake its Wayland reader thread. The compositor draws the
// pointer into the captures from a few pixels above and left of that point on, so only the part
// of the cell above and left of it is compared.
constexpr int kHeldPressInCell = core::kCardSize - 3;
constexpr int kComparedEdge = core::kCardSize - 10;
// The clock's label "Time : N s".
constexpr int kClockLeft = 680;
constexpr int kClockTop = 584;
constexpr int kClockWidth = 160;
constexpr int kClockHeight = 25;

struct HeldTurn {
    const char* title;
    bool pairMatches;
};

void PrintTo(const HeldTurn& turn, std::ostream* out) {
    *out << turn.title;
}

class HeldTurns : public ::testing::TestWithParam<HeldTurn> {
  protected:
    void SetUp() override {
        PutGameKeyFile(config_, GameKeyText({"\"Set\"=dword:00000004", "\"Pic\"=dword:00000000"}));
    }

    // The compared part of the cell as the compositor shows it now.
    QImage CaptureCell(GameUnderSway& game, std::int32_t card) {
        const core::CardPoint corner = replay_.State().cardCorners[card];
        return game.Capture(board_.left + corner.x, board_.top + corner.y, kComparedEdge,
                            kComparedEdge);
    }

    static QImage ComparedPartOf(int tile) {
        return Tile(tile, core::kCardSize, core::kCardSize)
            .copy(0, 0, kComparedEdge, kComparedEdge);
    }

    bool WaitUntilCellShows(GameUnderSway& game, std::int32_t card, int tile) {
        const Clock::time_point deadline = Clock::now() + 20s;
        while (Clock::now() < deadline) {
            const QImage cell = CaptureCell(game, card);
            if (MeanDifference(cell, ComparedPartOf(tile)) < kSamePicture) {
                return true;
            }
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }

    // The compositor answers what the game draws (the pointer's arrival, the clock's label, once a
    // second), and an answer that arrives during the wait wakes the game's Wayland reader thread,
    // which sends on whatever the game has drawn meanwhile: a fault would then show only by chance.
    // So the press comes a while after a tick of the clock, and long before the next.
    void PressSoonAfterATick(GameUnderSway& game) {
        const auto clockLabel = [&] {
            return game.Capture(board_.left + kClockLeft, board_.top + kClockTop, kClockWidth,
                                kClockHeight);
        };
        const QImage before = clockLabel();
        const Clock::time_point deadline = Clock::now() + 5s;
        while (clockLabel() == before && Clock::now() < deadline) {
        }
        std::this_thread::sleep_for(300ms);
        game.PressButton();
    }

    TemporaryFolder work_;
    std::string config_ = work_.Path() + "/config";
    ReplayedGame replay_{4};
    ShownWindow board_;
};

TEST_P(HeldTurns, ShowTheSecondCardThroughTheWait) {
    GameUnderSway game(work_.Path(), config_);
    const std::optional<ShownWindow> shown = game.WaitForGameWindow(std::nullopt, 30s);
    ASSERT_TRUE(shown) << "no board window";
    board_ = *shown;
    const WindowOnOutput board(board_, testing::kBoardWidth, testing::kBoardHeight, game);
    ASSERT_EQ(board_.width, testing::kBoardWidth);

    const core::GameState& state = replay_.State();
    const std::int32_t first = 1;
    const std::int32_t second = GetParam().pairMatches ? test_support::PartnerOf(state, first)
                                                       : test_support::NonPartnerOf(state, first);
    ASSERT_TRUE(WaitUntilCellShows(game, first, 0)) << "the board was never drawn";

    board.ClickCard(game, state, first);
    ASSERT_TRUE(WaitUntilCellShows(game, first, state.cards[first].value))
        << "the first card did not open";

    // The second card, with the button held while the game waits.
    const core::CardPoint corner = state.cardCorners[second];
    game.MovePointer(board.OutputX(corner.x + kHeldPressInCell),
                     board.OutputY(corner.y + kHeldPressInCell));
    PressSoonAfterATick(game);
    const QImage face = ComparedPartOf(state.cards[second].value);
    std::vector<double> differences;
    // The game's own wait: its pause, and the first condition it was seen waiting on across a
    // whole capture, the cue. Another later (a lock inside Qt after the wait) does not count.
    std::optional<testing::GameWait> cue;
    const Clock::time_point giveUp = Clock::now() + 10s;
    while (differences.size() < kCaptures && Clock::now() < giveUp) {
        const std::optional<testing::GameWait> before = game.GameWaiting();
        if (!before || (!before->sleep && cue && *before != *cue)) {
            std::this_thread::sleep_for(5ms);
            continue;
        }
        const QImage capture = CaptureCell(game, second);
        // Only a capture that both began and ended inside that wait counts.
        if (game.GameWaiting() == before) {
            if (!before->sleep) {
                cue = before;
            }
            differences.push_back(MeanDifference(capture, face));
        }
    }
    game.ReleaseButton();
    game.ParkPointer();

    ASSERT_FALSE(differences.empty())
        << "no capture fell inside the game's wait (seen in /proc/PID/task/PID/syscall)";
    int faces = 0;
    for (const double difference : differences) {
        faces += difference < kSamePicture ? 1 : 0;
    }
    EXPECT_EQ(faces, static_cast<int>(differences.size()))
        << "captures during the wait showing the second card's face: " << faces << " of "
        << differences.size();
    // After the wait a wrong pair turns back, a pair found stays.
    const int settled = GetParam().pairMatches ? state.cards[second].value : 0;
    EXPECT_TRUE(WaitUntilCellShows(game, second, settled));
}

const HeldTurn kTurns[] = {
    {"WrongPair", false},
    {"MatchingPair", true},
};

INSTANTIATE_TEST_SUITE_P(Turns, HeldTurns, ::testing::ValuesIn(kTurns),
                         [](const ::testing::TestParamInfo<HeldTurn>& param) {
                             return std::string(param.param.title);
                         });

}  // namespace
}  // namespace zenthoria::app
