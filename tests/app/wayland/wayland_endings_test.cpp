// The endings that come from outside the game on a Wayland session: SIGTERM (the session manager
// at logoff) and the compositor's end (the session's end, or a crash). Each stores the run counter
// and exits with code 0, as on X11. The run starts from a stored 4, so start-up writes 5 and the
// new game played before each ending brings the counter in memory to 6. Endings that meet each
// other (a logout ends the game and the compositor together; the compositor goes just after "Exit
// the game") are repeated, since which of the game's threads meets the broken connection first,
// and when, is chance.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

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
using testing::ProcessEnd;
using testing::ShownWindow;
using testing::StoredSet;
using testing::WaitUntilCellShows;
using testing::WindowOnOutput;

// At output scale 1 a card's cell is its tile, pixel for pixel.
constexpr double kSamePicture = 1.0;

// A card opened, then a new game that turns it back: the game has taken both, and its counter in
// memory is one above the one start-up stored.
::testing::AssertionResult PlayANewGame(GameUnderSway& game, const WindowOnOutput& board,
                                        const core::GameState& state) {
    if (!WaitUntilCellShows(game, board, state, 1, 0, kSamePicture)) {
        return ::testing::AssertionFailure() << "the board was never drawn";
    }
    board.ClickCard(game, state, 1);
    if (!WaitUntilCellShows(game, board, state, 1, state.cards[1].value, kSamePicture)) {
        return ::testing::AssertionFailure() << "the card did not open";
    }
    board.ClickControl(game, ui::layout::BoardWindowLayout(), ui::layout::board::kNewGame);
    if (!WaitUntilCellShows(game, board, state, 1, 0, kSamePicture)) {
        return ::testing::AssertionFailure() << "no new game";
    }
    return ::testing::AssertionSuccess();
}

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

    ASSERT_TRUE(PlayANewGame(game, board, replay.State()));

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

enum class Meeting { kLogout, kCompositorGoneAfterExit };

struct MeetingCase {
    const char* title;
    Meeting meeting;
};

void PrintTo(const MeetingCase& c, std::ostream* out) {
    *out << c.title;
}

// A session manager waits for the game at logout, and kills it only much later.
constexpr auto kPromptEnd = 10s;
constexpr int kRounds = 12;
// The compositor goes this long after "Exit the game" at most, in even steps over the rounds.
constexpr auto kLatestCompositorEnd = 200ms;

::testing::AssertionResult EndsPromptlyInOrder(Meeting meeting, int round) {
    TemporaryFolder work;
    const std::string config = work.Path() + "/config";
    PutGameKeyFile(config, GameKeyText({"\"Set\"=dword:00000004", "\"Pic\"=dword:00000000"}));
    const ReplayedGame replay(4);
    GameUnderSway game(work.Path(), config);
    const std::optional<ShownWindow> shown = game.WaitForGameWindow(std::nullopt, 30s);
    if (!shown) {
        return ::testing::AssertionFailure() << "no board window";
    }
    const WindowOnOutput board(*shown, testing::kBoardWidth, testing::kBoardHeight, game);
    // Only the save at the end stores the 6 a new game brings: start-up stored 5.
    if (const ::testing::AssertionResult played = PlayANewGame(game, board, replay.State());
        !played) {
        return played;
    }

    switch (meeting) {
        case Meeting::kLogout:
            game.EndSession(round % 2 == 0);
            break;
        case Meeting::kCompositorGoneAfterExit:
            board.ClickControl(game, ui::layout::BoardWindowLayout(), ui::layout::board::kExit);
            std::this_thread::sleep_for(kLatestCompositorEnd * round / (kRounds - 1));
            game.StopCompositor();
            break;
    }

    const ProcessEnd end = game.WaitForGameEnd(kPromptEnd);
    if (!end.ended) {
        return ::testing::AssertionFailure()
               << "still running after " << kPromptEnd.count()
               << " s; its threads then:" << game.GameThreads() << "\n"
               << game.GameOutput();
    }
    if (end.signal != 0 || end.exitCode != 0) {
        return ::testing::AssertionFailure()
               << "exit code " << end.exitCode << ", signal " << end.signal << "\n"
               << game.GameOutput();
    }
    if (StoredSet(config) != "dword:00000006") {
        return ::testing::AssertionFailure() << "\"Set\" stored: " << StoredSet(config);
    }
    return ::testing::AssertionSuccess();
}

class WaylandMeetingEndings : public ::testing::TestWithParam<MeetingCase> {};

TEST_P(WaylandMeetingEndings, EndPromptlyStoringTheCounter) {
    for (int round = 0; round < kRounds; ++round) {
        ASSERT_TRUE(EndsPromptlyInOrder(GetParam().meeting, round)) << "round " << round;
    }
}

const MeetingCase kMeetings[] = {
    {"Logout", Meeting::kLogout},
    {"CompositorGoneAfterExit", Meeting::kCompositorGoneAfterExit},
};

INSTANTIATE_TEST_SUITE_P(Meetings, WaylandMeetingEndings, ::testing::ValuesIn(kMeetings),
                         [](const ::testing::TestParamInfo<MeetingCase>& param) {
                             return std::string(param.param.title);
                         });

}  // namespace
}  // namespace zenthoria::app
