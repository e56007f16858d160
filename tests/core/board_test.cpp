/*
 * Pins down which cards a deal produces. Boards depend only on how many draws the generator has
 * made, so start-up with a given run count must give the same values, and a later deal carries on
 * from the seed the last one left. The known boards are compared value by value; the other tests
 * check what holds for a deal at either level: one draw per card, a full set of numbers in each
 * half, and cards, first card and turn reset.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <optional>
#include <vector>

#include "board_cards.h"
#include "core/game.h"
#include "game_inspector.h"
#include "recording_effects.h"
#include "started_game.h"

namespace zenthoria::core {
namespace {

using testing::RecordingEffects;
using testing::StartedGame;
using testing::ValuesOf;
using Values = std::vector<std::int32_t>;

// A run count and the board it must lead to; a missing seed, like an empty last row, leaves that
// check out.
struct StartUpCase {
    std::int32_t runCount;
    Values firstTen;
    Values lastTen;  // empty where not known
    std::optional<std::uint32_t> seed;
};

class StartUpBoard : public ::testing::TestWithParam<StartUpCase> {};

TEST_P(StartUpBoard, RunCountDecidesTheFirstBoard) {
    const StartUpCase& c = GetParam();
    for (int run = 0; run < 2; ++run) {  // the same count gives the same board in every run
        StartedGame started(c.runCount);
        const Game& game = started.game;

        // Both ends of the range count, so 1 to 10 is the whole top row.
        EXPECT_EQ(ValuesOf(game, 1, 10), c.firstTen);
        if (!c.lastTen.empty()) {
            EXPECT_EQ(ValuesOf(game, 91, 100), c.lastTen);
        }
        if (c.seed) {
            EXPECT_EQ(GameInspector::Generator(game).seed, *c.seed);
        }
        const GameState& state = game.State();
        EXPECT_EQ(state.cardCount, 100);
        EXPECT_EQ(state.turn, TurnState::NoCardOpen);
        EXPECT_EQ(state.pairsFound, 0);
        EXPECT_EQ(state.firstOpen, 0);
        EXPECT_EQ(state.elapsedSeconds, 0);
        EXPECT_EQ(state.runCounter, c.runCount);
        for (std::int32_t card = 1; card <= 100; ++card) {
            EXPECT_EQ(state.cards[card].shown, 0);
            EXPECT_FALSE(state.cards[card].locked);
        }
        EXPECT_TRUE(started.effects.log.empty()) << "start-up draws nothing itself";
    }
}

// The seeds show that start-up deals as many times as the run count, with 100 draws each time:
// count 2 ends on the seed of 200 draws, count 100 on that of 10000.
INSTANTIATE_TEST_SUITE_P(
    KnownRunCounts, StartUpBoard,
    ::testing::Values(StartUpCase{1,
                                  {8, 22, 29, 28, 14, 40, 45, 17, 41, 49},
                                  {13, 45, 49, 46, 29, 44, 50, 33, 11, 28},
                                  3176944188U},
                      StartUpCase{2, {25, 32, 34, 39, 41, 33, 1, 28, 14, 11}, {}, 2321734840U},
                      StartUpCase{3,
                                  {40, 8, 38, 20, 46, 36, 31, 19, 42, 35},
                                  {50, 1, 9, 43, 21, 33, 14, 13, 39, 10},
                                  std::nullopt},
                      StartUpCase{100,
                                  {31, 9, 1, 33, 44, 40, 47, 6, 32, 24},
                                  {35, 7, 27, 47, 36, 3, 10, 37, 22, 28},
                                  554857712U}));

class FirstRunBoard : public testing::FirstRunGameTest {};

TEST_F(FirstRunBoard, FirstDealMiddleCards) {
    // Card 50 ends the first half of the deal and card 51 begins the second, so this range spans
    // the seam.
    EXPECT_EQ(ValuesOf(game, 49, 51), (Values{2, 1, 16}));
}

TEST_F(FirstRunBoard, LaysOutTheGridRowByRow) {
    // Ten cards to a row, 60 apart, starting at 20: card 50 is in column 9 of row 4, so its corner
    // is 20 + 540 = 560 across and 20 + 240 = 260 down.
    const struct {
        std::int32_t card;
        CardPoint corner;
    } cells[] = {{1, {20, 20}},    {10, {560, 20}}, {11, {20, 80}},
                 {50, {560, 260}}, {51, {20, 320}}, {100, {560, 560}}};
    for (const auto& cell : cells) {
        EXPECT_EQ(game.State().cardCorners[cell.card], cell.corner) << "card " << cell.card;
    }
}

// A damaged stored counter (0 or below) or an unreadable one still gives a playable board.
TEST(StartUp, RunCountBelowOneDealsOnce) {
    // The lowest value is written as a subtraction because 2147483648 does not fit in a 32-bit
    // int.
    for (std::int32_t runCount : {0, -4, -2147483647 - 1}) {
        StartedGame started(runCount);
        const Game& game = started.game;
        EXPECT_EQ(ValuesOf(game, 1, 10), (Values{8, 22, 29, 28, 14, 40, 45, 17, 41, 49}));
        EXPECT_EQ(GameInspector::Generator(game).seed, 3176944188U);
        // The counter itself is kept as given; only the number of deals is raised to one.
        EXPECT_EQ(game.State().runCounter, runCount);
        EXPECT_EQ(game.State().turn, TurnState::NoCardOpen);
    }
}

TEST_F(FirstRunBoard, SecondDealContinuesTheSequence) {
    // The generator is not reset between deals, so this board is the one that run count 2 starts
    // with.
    game.Deal();
    EXPECT_EQ(ValuesOf(game, 1, 10), (Values{25, 32, 34, 39, 41, 33, 1, 28, 14, 11}));
    EXPECT_EQ(GameInspector::Generator(game).seed, 2321734840U);
}

TEST_F(FirstRunBoard, EasyAfterTheFirstHardDealKeepsTheHiddenCards) {
    game.ChangeLevel(Level::Easy);
    EXPECT_EQ(ValuesOf(game, 1, 10), (Values{21, 13, 6, 14, 4, 15, 8, 17, 1, 22}));
    // Numbers such as 27 and 39 lie above the 25 pairs of an Easy deal: these cards still hold the
    // Hard deal's values.
    EXPECT_EQ(ValuesOf(game, 51, 60), (Values{16, 27, 39, 12, 8, 24, 9, 15, 10, 18}));
}

TEST(Deal, EasyOnAFreshGenerator) {
    RecordingEffects effects;
    Game game(effects);
    game.ChangeLevel(Level::Easy);  // before start-up: the first deal is an EASY one
    EXPECT_EQ(ValuesOf(game, 1, 10), (Values{23, 12, 8, 22, 4, 15, 21, 10, 9, 18}));
    EXPECT_EQ(game.State().cards[25].value, 1);
}

TEST_F(FirstRunBoard, EachDealsHalvesArePermutationsAndAllCardsFaceDown) {
    // The game starts on Hard, so each step here changes the level; choosing the current level
    // would deal nothing.
    for (Level level : {Level::Easy, Level::Hard, Level::Easy}) {
        // Open a few cards first, so the deal has something to turn back.
        for (std::int32_t card = 1; card <= 9; ++card) {
            test_support::PressCard(game, card);
        }
        const std::uint32_t before = GameInspector::Generator(game).seed;
        DealGenerator expected{.seed = before};
        game.ChangeLevel(level);
        const std::int32_t count = game.State().cardCount;
        ASSERT_EQ(count, CardCountOf(level));
        for (std::int32_t i = 0; i < count; ++i) {
            // The range passed does not affect how the seed moves, so 1 serves for counting draws.
            expected.NextBelow(1);
        }
        EXPECT_EQ(GameInspector::Generator(game).seed, expected.seed) << "one draw per card";

        const std::int32_t pairs = count / 2;
        Values expectedHalf(static_cast<std::size_t>(pairs));
        std::iota(expectedHalf.begin(), expectedHalf.end(), 1);
        // Each half must hold every pair number once. With 50 cards there are 25 pairs, and the
        // halves are cards 1 to 25 and 26 to 50.
        for (std::int32_t first : {1, pairs + 1}) {
            Values half = ValuesOf(game, first, first + pairs - 1);
            std::sort(half.begin(), half.end());
            EXPECT_EQ(half, expectedHalf);
        }
        for (std::int32_t card = 1; card <= count; ++card) {
            EXPECT_EQ(game.State().cards[card].shown, 0);
            EXPECT_FALSE(game.State().cards[card].locked);
        }
        EXPECT_EQ(game.State().firstOpen, 0);
        EXPECT_EQ(game.State().turn, TurnState::NoCardOpen);
    }
}

TEST(Deal, WithNoCardsMakesNoDrawButResetsTheTurn) {
    RecordingEffects effects;
    Game game(effects);
    game.Deal();
    // A single draw would already have moved the seed from 0 to 1.
    EXPECT_EQ(GameInspector::Generator(game).seed, 0U);
    EXPECT_EQ(game.State().turn, TurnState::NoCardOpen);
    EXPECT_EQ(game.State().firstOpen, 0);
    for (std::int32_t card = 1; card <= 100; ++card) {
        EXPECT_EQ(game.State().cards[card], Card{});
    }
}

}  // namespace
}  // namespace zenthoria::core
