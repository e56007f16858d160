/*
 * Sends the game its commands (clock ticks, new games, level changes) and checks three things: the
 * effects it asks for, in order, the state it is left in, and how many draws it made. Tests empty
 * the effects log with Take() just before the command under test, so that the log then holds that
 * command's effects alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_cards.h"
#include "core/game.h"
#include "game_inspector.h"
#include "started_game.h"

namespace zenthoria::core {
namespace {

using test_support::PressCard;
using Log = std::vector<std::string>;

class CommandsTest : public testing::FirstRunGameTest {
  protected:
    // The number of draws a command made, told by how far the generator moved.
    int DrawsSince(std::uint32_t seed) const {
        // Steps a second generator on from the old seed until it meets the game's present one. The
        // comparison comes before the draw, so an unmoved generator gives 0; a seed not met within
        // 1000 draws gives -1 instead of an endless search.
        DealGenerator replay{.seed = seed};
        for (int draws = 0; draws <= 1000; ++draws) {
            if (replay.seed == GameInspector::Generator(game).seed) {
                return draws;
            }
            replay.NextBelow(1);
        }
        return -1;
    }

    // After one command on the first run's board: a new game with nothing found or open yet.
    void ExpectFreshGame(std::int32_t cardCount) const {
        const GameState& state = game.State();
        EXPECT_EQ(state.cardCount, cardCount);
        EXPECT_EQ(state.elapsedSeconds, 0);
        EXPECT_EQ(state.pairsFound, 0);
        EXPECT_EQ(state.firstOpen, 0);
        EXPECT_EQ(state.turn, TurnState::NoCardOpen);
        // The first run's counter is 1, and the one command adds 1.
        EXPECT_EQ(state.runCounter, 2);
    }
};

TEST_F(CommandsTest, ClockTickCountsAndShowsTheSeconds) {
    game.ClockTick();
    EXPECT_EQ(effects.Take(), (Log{"ShowClockText Time : 1 s"}));
    for (int i = 0; i < 299; ++i) {
        game.ClockTick();
    }
    EXPECT_EQ(game.State().elapsedSeconds, 300);
    // Seconds are never turned into minutes: 1 + 299 ticks show as 300 s.
    EXPECT_EQ(effects.clockText, "Time : 300 s");
}

TEST_F(CommandsTest, NewGameWhileTheClockRunsRedealsAndLeavesTheClockOnItsSchedule) {
    game.ClockTick();
    // Cards 7 and 92 both hold 45 on the first run's board.
    PressCard(game, 7);
    PressCard(game, 92);  // a pair found
    PressCard(game, 1);   // and a first card open
    effects.Take();
    const std::uint32_t seed = GameInspector::Generator(game).seed;

    game.NewGame();

    EXPECT_EQ(effects.Take(), (Log{"RedrawCards"})) << "no timer start, label untouched";
    // The count is already back at 0, but the label keeps its old text until the next tick. That
    // tick shows 1 s again; without the reset it would show 2 s.
    EXPECT_EQ(effects.clockText, "Time : 1 s");
    EXPECT_EQ(DrawsSince(seed), 100);
    ExpectFreshGame(100);
    game.ClockTick();
    EXPECT_EQ(effects.clockText, "Time : 1 s");
}

TEST_F(CommandsTest, CommandsStartAStoppedClock) {
    effects.timerRunning = false;
    game.NewGame();
    EXPECT_EQ(effects.Take(), (Log{"RedrawCards", "StartTimer"}));

    effects.timerRunning = false;
    game.ChangeLevel(Level::Easy);
    // Only the change to Easy asks for a full repaint, since cards 51 to 100 leave the board and
    // their rows must be cleared.
    EXPECT_EQ(effects.Take(), (Log{"RedrawCards", "StartTimer", "RepaintAll"}));

    effects.timerRunning = false;
    game.ChangeLevel(Level::Hard);
    EXPECT_EQ(effects.Take(), (Log{"RedrawCards", "StartTimer"}));
}

TEST_F(CommandsTest, ChangingToTheCurrentLevelDoesNothing) {
    game.ClockTick();
    PressCard(game, 1);
    effects.Take();
    const GameState before = game.State();
    // The generator is a member of the game beside its state, so comparing states alone would not
    // reveal a draw.
    const std::uint32_t seed = GameInspector::Generator(game).seed;

    game.ChangeLevel(Level::Hard);

    EXPECT_EQ(game.State(), before);
    EXPECT_EQ(GameInspector::Generator(game).seed, seed);
    EXPECT_EQ(effects.Take(), Log{});
}

TEST_F(CommandsTest, HardToEasyRedealsHalfTheBoardAndRepaintsTheEmptyRows) {
    for (int i = 0; i < 5; ++i) {
        game.ClockTick();
    }
    PressCard(game, 7);
    PressCard(game, 92);
    PressCard(game, 1);  // a first card open
    effects.Take();
    const std::uint32_t seed = GameInspector::Generator(game).seed;

    game.ChangeLevel(Level::Easy);

    EXPECT_EQ(effects.Take(), (Log{"RedrawCards", "RepaintAll"}));
    EXPECT_EQ(DrawsSince(seed), 50);
    ExpectFreshGame(50);
    // Card 92 lies beyond the 50 cards now dealt, so it stays as the found pair left it.
    EXPECT_EQ(game.State().cards[92], (Card{.value = 45, .locked = true, .shown = 45}))
        << "cards out of play keep their last records";
}

TEST_F(CommandsTest, EasyToHardRedealsAllCardsWithoutAFullRepaint) {
    game.ChangeLevel(Level::Easy);
    effects.Take();
    const std::uint32_t seed = GameInspector::Generator(game).seed;

    game.ChangeLevel(Level::Hard);

    EXPECT_EQ(effects.Take(), (Log{"RedrawCards"}));
    EXPECT_EQ(DrawsSince(seed), 100);
    EXPECT_EQ(game.State().cardCount, 100);
    for (std::int32_t card = 1; card <= 100; ++card) {
        EXPECT_EQ(game.State().cards[card].shown, 0);
        EXPECT_FALSE(game.State().cards[card].locked);
    }
}

TEST_F(CommandsTest, RunCounterGrowsPastOneHundredAndWrapsAtTheTop) {
    // From 98 the three commands that deal give 99, 100 and 101.
    game.SetRunCounter(98);
    game.NewGame();
    game.ChangeLevel(Level::Easy);
    game.ChangeLevel(Level::Easy);  // no change, no count
    game.NewGame();
    EXPECT_EQ(game.State().runCounter, 101);

    game.SetRunCounter(2147483647);
    game.NewGame();
    EXPECT_EQ(game.State().runCounter, -2147483647 - 1);
}

}  // namespace
}  // namespace zenthoria::core
