/*
 * Checks how single presses move the game through a turn: opening a first card, matching or
 * turning back the second, and ending the board on its last pair. A test brings the board to a
 * position, empties the recorded requests with Take, makes the press under test, then compares the
 * next Take and the game state with what is expected. The logs are compared in order, so a sound
 * or redraw out of sequence fails.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_cards.h"
#include "core/game.h"
#include "game_inspector.h"
#include "recording_effects.h"
#include "started_game.h"

namespace zenthoria::core {
namespace {

using test_support::PartnerOf;
using test_support::PressCard;
using testing::RecordingEffects;
using Log = std::vector<std::string>;

class TurnTest : public testing::FirstRunGameTest {
  protected:
    // Set after the base has run start-up, so cardsAtRedraw holds only redraws caused by the test
    // itself.
    TurnTest() { effects.watched = &game; }

    // Predicts the cue of the next match by drawing from a copy, which leaves the game's generator
    // untouched. Ask right before the matching press: a draw by the game in between would make the
    // answer stale.
    std::string NextLaughCue() const {
        DealGenerator copy = GameInspector::Generator(game);
        return "PlayCue Laugh" + std::to_string(copy.NextBelow(3)) + " wait";
    }

    // Matches every pair but the one on `keptCard`, leaving the turn empty.
    void ClearAllBut(std::int32_t keptCard) {
        // Comparing values rather than card numbers spares both cards of the kept pair: keeping 7
        // also keeps 92, as both hold 45.
        const std::int32_t keptValue = game.State().cards[keptCard].value;
        for (std::int32_t card = 1; card <= game.State().cardCount; ++card) {
            const Card& rec = game.State().cards[card];
            if (!rec.locked && rec.value != keptValue) {
                PressCard(game, card);
                PressCard(game, PartnerOf(game.State(), card));
            }
        }
        // On 100 cards this is 49 pairs, so one more match ends the game.
        ASSERT_EQ(game.State().pairsFound, game.State().cardCount / 2 - 1);
        effects.Take();
        effects.cardsAtRedraw.clear();
    }

    void TickTo(std::int32_t seconds) {
        while (game.State().elapsedSeconds < seconds) {
            game.ClockTick();
        }
        effects.Take();
    }

    // Presses that must leave everything as it was: no state change, no request.
    void ExpectIgnored(std::int32_t x, std::int32_t y) {
        const GameState before = game.State();
        // Comparing the seed catches a press that draws a random number yet leaves no other trace.
        const std::uint32_t seed = GameInspector::Generator(game).seed;
        game.PressAt(x, y);
        EXPECT_EQ(game.State(), before) << "press at (" << x << ", " << y << ")";
        EXPECT_EQ(GameInspector::Generator(game).seed, seed);
        // Take returns everything since the previous Take, so the caller must start with an empty
        // log.
        EXPECT_EQ(effects.Take(), Log{}) << "press at (" << x << ", " << y << ")";
    }
};

TEST_F(TurnTest, FirstCardPlaysClickThenDrawsAndReturnsWithoutWaiting) {
    // Grid lines lie at 20 and 80, so (21, 21) is the first point inside card 1's cell.
    game.PressAt(21, 21);
    EXPECT_EQ(effects.Take(), (Log{"PlayCue Click nowait", "RedrawCards"}));
    const GameState& state = game.State();
    EXPECT_EQ(state.cards[1], (Card{.value = 8, .locked = true, .shown = 8}));
    EXPECT_EQ(state.firstOpen, 1);
    EXPECT_EQ(state.turn, TurnState::OneCardOpen);
    ASSERT_EQ(effects.cardsAtRedraw.size(), 1U);
    EXPECT_EQ(effects.cardsAtRedraw[0][1].shown, 8) << "the card is face up when drawn";
}

TEST_F(TurnTest, CellCornersFarFromTheGridLinesStillHit) {
    // The opposite corner of the same cell: 79 is the last coordinate before the line at 80.
    game.PressAt(79, 79);
    EXPECT_EQ(game.State().firstOpen, 1);
}

TEST_F(TurnTest, MatchKeepsBothFaceUpAndLaughsOnce) {
    PressCard(game, 7);
    effects.Take();
    const std::string laugh = NextLaughCue();
    const std::uint32_t seedBefore = GameInspector::Generator(game).seed;

    PressCard(game, 92);

    EXPECT_EQ(effects.Take(), (Log{"RedrawCards", laugh}));
    // Replaying one draw from the old seed must land on the game's new seed, which shows that the
    // match drew once.
    DealGenerator oneDraw{.seed = seedBefore};
    oneDraw.NextBelow(3);
    EXPECT_EQ(GameInspector::Generator(game).seed, oneDraw.seed) << "exactly one draw per pair";
    const GameState& state = game.State();
    EXPECT_EQ(state.cards[7], (Card{.value = 45, .locked = true, .shown = 45}));
    EXPECT_EQ(state.cards[92], (Card{.value = 45, .locked = true, .shown = 45}));
    EXPECT_EQ(state.pairsFound, 1);
    EXPECT_EQ(state.firstOpen, 0);
    EXPECT_EQ(state.turn, TurnState::NoCardOpen);
}

TEST_F(TurnTest, MismatchShowsBothThenPausesThenTurnsBothBack) {
    PressCard(game, 1);
    effects.Take();
    effects.cardsAtRedraw.clear();

    PressCard(game, 2);

    EXPECT_EQ(effects.Take(),
              (Log{"RedrawCards", "Pause 100ms", "PlayCue WrongPair wait", "RedrawCards"}));
    // One snapshot per redraw: the first with both cards face up, the second after they are turned
    // back.
    ASSERT_EQ(effects.cardsAtRedraw.size(), 2U);
    EXPECT_EQ(effects.cardsAtRedraw[0][1].shown, 8);
    EXPECT_EQ(effects.cardsAtRedraw[0][2].shown, 22);
    EXPECT_EQ(effects.cardsAtRedraw[1][1].shown, 0);
    EXPECT_EQ(effects.cardsAtRedraw[1][2].shown, 0);
    const GameState& state = game.State();
    EXPECT_EQ(state.cards[1], (Card{.value = 8, .locked = false, .shown = 0}));
    EXPECT_EQ(state.cards[2], (Card{.value = 22, .locked = false, .shown = 0}));
    EXPECT_EQ(state.firstOpen, 0);
    EXPECT_EQ(state.turn, TurnState::NoCardOpen);
    EXPECT_EQ(state.pairsFound, 0);
}

// The second press of a double click waits in the queue until the wrong pair is turned back.
TEST_F(TurnTest, PressAfterMismatchOpensTheSameCardAsANewFirstCard) {
    PressCard(game, 1);
    PressCard(game, 2);
    effects.Take();
    PressCard(game, 2);
    EXPECT_EQ(effects.Take(), (Log{"PlayCue Click nowait", "RedrawCards"}));
    EXPECT_EQ(game.State().firstOpen, 2);
}

TEST_F(TurnTest, PressesOnTheGridLinesOrOutsideTheBoardHitNothing) {
    for (std::int32_t k = 0; k <= 10; ++k) {
        // Gives 20, 80 and so on up to 620, the lines around ten cells.
        const std::int32_t line = 20 + 60 * k;
        ExpectIgnored(line, 50);
        ExpectIgnored(50, line);
        ExpectIgnored(line, 79);
        ExpectIgnored(line, line);
    }
    // 19 and 621 lie just outside the outer lines. The last pair holds the 32-bit extremes; the
    // minimum is written as a subtraction because 2147483648 does not fit an int.
    for (const auto& [x, y] : {std::pair{0, 0},
                               {19, 19},
                               {-5, 50},
                               {700, 300},
                               {300, 650},
                               {621, 300},
                               {-2147483647 - 1, 2147483647}}) {
        ExpectIgnored(x, y);
    }
}

TEST_F(TurnTest, LockedCardsIgnorePresses) {
    PressCard(game, 7);
    PressCard(game, 92);  // a matched pair
    PressCard(game, 1);   // the open first card
    effects.Take();
    for (std::int32_t card : {1, 7, 92}) {
        const CardPoint centre = test_support::CentreOf(game.State(), card);
        ExpectIgnored(centre.x, centre.y);
    }
    // With no first card open, a matched card is still locked.
    PressCard(game, 2);
    // 8 and 22 differ, so pressing card 2 turned it and card 1 back, and no first card is open.
    effects.Take();
    for (std::int32_t card : {7, 92}) {
        const CardPoint centre = test_support::CentreOf(game.State(), card);
        ExpectIgnored(centre.x, centre.y);
    }
}

TEST_F(TurnTest, EasyHasNoCardsInTheBottomRows) {
    game.ChangeLevel(Level::Easy);
    PressCard(game, 3);  // either turn state must ignore the empty cells
    effects.Take();
    for (int turn = 0; turn < 2; ++turn) {
        for (std::int32_t cell = 51; cell <= 100; ++cell) {
            const CardPoint centre = test_support::CentreOf(game.State(), cell);
            ExpectIgnored(centre.x, centre.y);
        }
        PressCard(game, 3);  // does nothing: card 3 is open
        // On the first pass this mismatch turns card 3 back, so the second pass presses the empty
        // cells with no card open.
        PressCard(game, test_support::NonPartnerOf(game.State(), 3));
        effects.Take();
    }
}

TEST_F(TurnTest, LastPairWithinTheTimeLimitWinsTheReward) {
    ClearAllBut(7);
    // 300 seconds still counts as in time; the late test uses 301.
    TickTo(300);
    PressCard(game, 7);
    effects.Take();
    const std::string laugh = NextLaughCue();

    PressCard(game, 92);

    EXPECT_EQ(effects.Take(), (Log{"RedrawCards", laugh, "StopTimer", "PlayCue Fanfare wait",
                                   "DisableBoard", "ShowReward"}));
    EXPECT_EQ(game.State().pairsFound, 50);
    EXPECT_EQ(game.State().turn, TurnState::NoCardOpen);
}

TEST_F(TurnTest, LastPairAfterTheTimeLimitOnlyPlaysTheLateSound) {
    ClearAllBut(7);
    TickTo(301);
    PressCard(game, 7);
    effects.Take();
    const std::string laugh = NextLaughCue();

    PressCard(game, 92);

    // The whole log is compared, so a DisableBoard or ShowReward after the late sound would fail
    // here.
    EXPECT_EQ(effects.Take(), (Log{"RedrawCards", laugh, "StopTimer", "PlayCue TooLate wait"}));
    EXPECT_EQ(game.State().pairsFound, 50);
}

TEST_F(TurnTest, FinishedBoardIgnoresEveryPress) {
    ClearAllBut(7);
    PressCard(game, 7);
    PressCard(game, 92);
    effects.Take();
    EXPECT_FALSE(effects.timerRunning);
    // RecordingEffects only notes DisableBoard and blocks nothing, so these presses do reach the
    // game, which must ignore them by its own state.
    for (std::int32_t card = 1; card <= 100; ++card) {
        const CardPoint centre = test_support::CentreOf(game.State(), card);
        ExpectIgnored(centre.x, centre.y);
    }
}

// Before start-up has run (its settings could not be read), the board is empty and inert.
TEST(TurnBeforeStartUp, PressesChangeNothing) {
    RecordingEffects effects;
    Game game(effects);
    for (const auto& [x, y] : {std::pair{0, 0}, {1, 1}, {50, 50}, {300, 300}}) {
        game.PressAt(x, y);
    }
    // StartUpGame was not called, so the state must still equal a default one.
    EXPECT_EQ(game.State(), GameState{});
    EXPECT_EQ(effects.log, Log{});
}

}  // namespace
}  // namespace zenthoria::core
