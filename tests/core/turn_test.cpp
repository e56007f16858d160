#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game.h"
#include "recording_effects.h"

namespace zenthoria::core {
namespace {

using testing::PartnerOf;
using testing::PressCard;
using testing::RecordingEffects;
using Log = std::vector<std::string>;

// The board of a first run: card 1 holds 8, card 2 holds 22, cards 7 and 92 both hold 45.
class TurnTest : public ::testing::Test {
  protected:
    TurnTest() {
        game.SetCounter() = 1;
        game.StartUpGame();
        effects.watched = &game;
    }

    std::string NextLaughCue() const {
        DealGenerator copy = game.Generator();
        return "PlayCue ID_LAUGH" + std::to_string(copy.GenBelow(3)) + " wait";
    }

    // Matches every pair but the one on `keptCard`, leaving the turn empty.
    void ClearAllBut(std::int32_t keptCard) {
        const std::int32_t keptValue = game.State().Cards[keptCard].Value;
        for (std::int32_t card = 1; card <= game.State().CardCount; ++card) {
            const TCardRec& rec = game.State().Cards[card];
            if (!rec.Locked && rec.Value != keptValue) {
                PressCard(game, card);
                PressCard(game, PartnerOf(game, card));
            }
        }
        ASSERT_EQ(game.State().PairsFound, game.State().CardCount / 2 - 1);
        effects.Take();
        effects.cardsAtRedraw.clear();
    }

    void TickTo(std::int32_t seconds) {
        while (game.State().ElapsedSeconds < seconds) {
            game.ClockTick();
        }
        effects.Take();
    }

    // Presses that must leave everything as it was: no state change, no request.
    void ExpectIgnored(std::int32_t x, std::int32_t y) {
        const GameState before = game.State();
        const std::uint32_t seed = game.Generator().GenSeed;
        game.PressAt(x, y);
        EXPECT_EQ(game.State(), before) << "press at (" << x << ", " << y << ")";
        EXPECT_EQ(game.Generator().GenSeed, seed);
        EXPECT_EQ(effects.Take(), Log{}) << "press at (" << x << ", " << y << ")";
    }

    RecordingEffects effects;
    Game game{effects};
};

TEST_F(TurnTest, FirstCardPlaysClickThenDrawsAndReturnsWithoutWaiting) {
    game.PressAt(21, 21);
    EXPECT_EQ(effects.Take(), (Log{"PlayCue ID_CLICK1 nowait", "RedrawCards"}));
    const GameState& state = game.State();
    EXPECT_EQ(state.Cards[1], (TCardRec{.Value = 8, .Locked = true, .Shown = 8}));
    EXPECT_EQ(state.FirstOpen, 1);
    EXPECT_EQ(state.Turn, TurnState::Yekibazshode);
    ASSERT_EQ(effects.cardsAtRedraw.size(), 1U);
    EXPECT_EQ(effects.cardsAtRedraw[0][1].Shown, 8) << "the card is face up when drawn";
}

TEST_F(TurnTest, CellCornersFarFromTheGridLinesStillHit) {
    game.PressAt(79, 79);
    EXPECT_EQ(game.State().FirstOpen, 1);
}

TEST_F(TurnTest, MatchKeepsBothFaceUpAndLaughsOnce) {
    PressCard(game, 7);
    effects.Take();
    const std::string laugh = NextLaughCue();
    const std::uint32_t seedBefore = game.Generator().GenSeed;

    PressCard(game, 92);

    EXPECT_EQ(effects.Take(), (Log{"RedrawCards", laugh}));
    DealGenerator oneDraw{.GenSeed = seedBefore};
    oneDraw.GenBelow(3);
    EXPECT_EQ(game.Generator().GenSeed, oneDraw.GenSeed) << "exactly one draw per pair";
    const GameState& state = game.State();
    EXPECT_EQ(state.Cards[7], (TCardRec{.Value = 45, .Locked = true, .Shown = 45}));
    EXPECT_EQ(state.Cards[92], (TCardRec{.Value = 45, .Locked = true, .Shown = 45}));
    EXPECT_EQ(state.PairsFound, 1);
    EXPECT_EQ(state.FirstOpen, 0);
    EXPECT_EQ(state.Turn, TurnState::Hich);
}

TEST_F(TurnTest, MismatchShowsBothThenPausesThenTurnsBothBack) {
    PressCard(game, 1);
    effects.Take();
    effects.cardsAtRedraw.clear();

    PressCard(game, 2);

    EXPECT_EQ(effects.Take(),
              (Log{"RedrawCards", "Pause 100ms", "PlayCue ID_CLICK2 wait", "RedrawCards"}));
    ASSERT_EQ(effects.cardsAtRedraw.size(), 2U);
    EXPECT_EQ(effects.cardsAtRedraw[0][1].Shown, 8);
    EXPECT_EQ(effects.cardsAtRedraw[0][2].Shown, 22);
    EXPECT_EQ(effects.cardsAtRedraw[1][1].Shown, 0);
    EXPECT_EQ(effects.cardsAtRedraw[1][2].Shown, 0);
    const GameState& state = game.State();
    EXPECT_EQ(state.Cards[1], (TCardRec{.Value = 8, .Locked = false, .Shown = 0}));
    EXPECT_EQ(state.Cards[2], (TCardRec{.Value = 22, .Locked = false, .Shown = 0}));
    EXPECT_EQ(state.FirstOpen, 0);
    EXPECT_EQ(state.Turn, TurnState::Hich);
    EXPECT_EQ(state.PairsFound, 0);
}

// The second press of a double click waits in the queue until the wrong pair is turned back.
TEST_F(TurnTest, PressAfterMismatchOpensTheSameCardAsANewFirstCard) {
    PressCard(game, 1);
    PressCard(game, 2);
    effects.Take();
    PressCard(game, 2);
    EXPECT_EQ(effects.Take(), (Log{"PlayCue ID_CLICK1 nowait", "RedrawCards"}));
    EXPECT_EQ(game.State().FirstOpen, 2);
}

TEST_F(TurnTest, PressesOnTheGridLinesOrOutsideTheBoardHitNothing) {
    for (std::int32_t k = 0; k <= 10; ++k) {
        const std::int32_t line = 20 + 60 * k;
        ExpectIgnored(line, 50);
        ExpectIgnored(50, line);
        ExpectIgnored(line, 79);
        ExpectIgnored(line, line);
    }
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
        const CardPoint centre = testing::CentreOf(game, card);
        ExpectIgnored(centre.x, centre.y);
    }
    // With no first card open, a matched card is still locked.
    PressCard(game, 2);
    effects.Take();
    for (std::int32_t card : {7, 92}) {
        const CardPoint centre = testing::CentreOf(game, card);
        ExpectIgnored(centre.x, centre.y);
    }
}

TEST_F(TurnTest, EasyHasNoCardsInTheBottomRows) {
    game.ChangeLevel(Level::Easy);
    PressCard(game, 3);  // either turn state must ignore the empty cells
    effects.Take();
    for (int turn = 0; turn < 2; ++turn) {
        for (std::int32_t cell = 51; cell <= 100; ++cell) {
            const CardPoint centre = testing::CentreOf(game, cell);
            ExpectIgnored(centre.x, centre.y);
        }
        PressCard(game, 3);  // does nothing: card 3 is open
        PressCard(game, testing::NonPartnerOf(game, 3));
        effects.Take();
    }
}

TEST_F(TurnTest, LastPairWithinTheTimeLimitWinsTheReward) {
    ClearAllBut(7);
    TickTo(300);
    PressCard(game, 7);
    effects.Take();
    const std::string laugh = NextLaughCue();

    PressCard(game, 92);

    EXPECT_EQ(effects.Take(), (Log{"RedrawCards", laugh, "StopTimer", "PlayCue ID_FIN wait",
                                   "DisableBoard", "ShowReward"}));
    EXPECT_EQ(game.State().PairsFound, 50);
    EXPECT_EQ(game.State().Turn, TurnState::Hich);
}

TEST_F(TurnTest, LastPairAfterTheTimeLimitOnlyPlaysTheLateSound) {
    ClearAllBut(7);
    TickTo(301);
    PressCard(game, 7);
    effects.Take();
    const std::string laugh = NextLaughCue();

    PressCard(game, 92);

    EXPECT_EQ(effects.Take(), (Log{"RedrawCards", laugh, "StopTimer", "PlayCue ID_FIN2 wait"}));
    EXPECT_EQ(game.State().PairsFound, 50);
}

TEST_F(TurnTest, FinishedBoardIgnoresEveryPress) {
    ClearAllBut(7);
    PressCard(game, 7);
    PressCard(game, 92);
    effects.Take();
    EXPECT_FALSE(effects.timerRunning);
    for (std::int32_t card = 1; card <= 100; ++card) {
        const CardPoint centre = testing::CentreOf(game, card);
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
    EXPECT_EQ(game.State(), GameState{});
    EXPECT_EQ(effects.log, Log{});
}

}  // namespace
}  // namespace zenthoria::core
