/*
 * Plays long random games and checks after each step that the board still makes sense. A seeded
 * generator picks presses, ticks, new games and level changes; BrokenInvariant then reads the
 * whole state and describes the first rule that fails, or returns an empty text when all hold. The
 * state must agree with itself: open cards with the pairs found, the turn with the first card, and
 * the clock with whether the game is over.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

#include "board_cards.h"
#include "core/game.h"
#include "started_game.h"

namespace zenthoria::core {
namespace {

using test_support::PartnerOf;
using test_support::PressCard;
using testing::StartedGame;

// The rules every step must leave intact, whatever the player did. Returns the first broken one.
std::string BrokenInvariant(const Game& game, bool timerRunning) {
    const GameState& state = game.State();
    const std::int32_t pairs = state.cardCount / 2;
    if (state.cardCount != 50 && state.cardCount != 100) {
        return "card count " + std::to_string(state.cardCount);
    }
    std::int32_t locked = 0;
    std::map<std::int32_t, int> cardsPerValue;
    std::map<std::int32_t, int> lockedPerValue;
    for (std::int32_t card = 1; card <= state.cardCount; ++card) {
        const Card& rec = state.cards[card];
        // A card counts as locked as soon as it is open, whether it is the first card of a turn or
        // part of a found pair. Any other mix of the two fields is an error between steps.
        const bool faceDown = rec.shown == 0 && !rec.locked;
        const bool faceUp = rec.locked && rec.shown == rec.value;
        if (!faceDown && !faceUp) {
            return "card " + std::to_string(card) + " is half open";
        }
        ++cardsPerValue[rec.value];
        if (rec.locked) {
            ++locked;
            // The first open card is left out because its partner is still face down; counted
            // here, it would look like a matched pair with one card up.
            if (card != state.firstOpen) {
                ++lockedPerValue[rec.value];
            }
        }
        const std::int32_t row = (card - 1) / 10;
        const std::int32_t col = (card - 1) % 10;
        // Card 37, for example, is in row 3 and column 6, so its corner is at 380, 200.
        if (state.cardCorners[card] != CardPoint{20 + 60 * col, 20 + 60 * row}) {
            return "card " + std::to_string(card) + " moved";
        }
    }
    for (std::int32_t value = 1; value <= pairs; ++value) {
        if (cardsPerValue[value] != 2) {
            return "pair " + std::to_string(value) + " lies on " +
                   std::to_string(cardsPerValue[value]) + " cards";
        }
    }
    // The loop above has proved that 1 to the pair count are all present, so any further entry
    // must be a number outside that range.
    if (cardsPerValue.size() != static_cast<std::size_t>(pairs)) {
        return "a card holds a number outside 1.." + std::to_string(pairs);
    }
    for (const auto& [value, count] : lockedPerValue) {
        if (count != 2) {
            return "matched pair " + std::to_string(value) + " has " + std::to_string(count) +
                   " cards up";
        }
    }
    if (state.pairsFound < 0 || state.pairsFound > pairs) {
        return "pairs found " + std::to_string(state.pairsFound);
    }
    if (state.turn == TurnState::NoCardOpen) {
        if (state.firstOpen != 0 || locked != 2 * state.pairsFound) {
            return "turn empty but a card is open";
        }
    } else if (state.turn == TurnState::OneCardOpen) {
        // The range is tested first because firstOpen is then used as an index. Three pairs found
        // and one first card make 7 locked cards.
        if (state.firstOpen < 1 || state.firstOpen > state.cardCount ||
            !state.cards[state.firstOpen].locked || locked != 2 * state.pairsFound + 1) {
            return "turn open but no single first card";
        }
    } else {
        return "turn state empty after start-up";
    }
    // Equal values are the error: the clock must run exactly while pairs are left to find.
    if (timerRunning == (state.pairsFound == pairs)) {
        return "clock running after the end, or stopped during a game";
    }
    return {};
}

class RandomPlay : public ::testing::TestWithParam<unsigned> {};

TEST_P(RandomPlay, EveryStepKeepsTheBoardConsistent) {
    // One generator drives the whole walk, including the run count, so a failing seed can be
    // played again.
    std::mt19937 random(GetParam());
    StartedGame started(std::uniform_int_distribution<std::int32_t>(1, 100)(random));
    auto& [effects, game] = started;
    ASSERT_EQ(BrokenInvariant(game, effects.timerRunning), "");

    int gamesFinished = 0;
    std::uniform_int_distribution<int> action(0, 999);
    // Card corners run from 20 to 560, so these presses also land outside the grid on all four
    // sides.
    std::uniform_int_distribution<std::int32_t> coordinate(-10, 700);
    for (int step = 0; step < 20000; ++step) {
        // Taken before the step, so that a finished game is counted once and not again on each
        // step it stays finished.
        const bool wasOver = game.State().pairsFound == game.State().cardCount / 2;
        const int roll = action(random);
        std::string what;
        // Out of 1000 rolls, 250 press a random point, 250 a random card and 300 the partner of
        // the open card; with no card open, those 300 become ticks too. New games and level
        // changes get only 7, because each one throws away the progress towards a finished game.
        if (roll < 250) {
            const std::int32_t x = coordinate(random);
            const std::int32_t y = coordinate(random);
            what = "press at " + std::to_string(x) + "," + std::to_string(y);
            game.PressAt(x, y);
        } else if (roll < 500) {
            const std::int32_t card =
                std::uniform_int_distribution<std::int32_t>(1, game.State().cardCount)(random);
            what = "press on card " + std::to_string(card);
            PressCard(game, card);
        } else if (roll < 800 && game.State().firstOpen != 0) {
            // Aim for the partner often enough that games get finished.
            what = "press on the partner";
            PressCard(game, PartnerOf(game.State(), game.State().firstOpen));
        } else if (roll < 993) {
            what = "tick";
            game.ClockTick();
        } else if (roll < 996) {
            what = "new game";
            game.NewGame();
        } else {
            const Level level = roll < 998 ? Level::Easy : Level::Hard;
            what = level == Level::Easy ? "level easy" : "level hard";
            game.ChangeLevel(level);
        }
        // Nothing here reads the log, and over 20000 steps it would only grow.
        effects.log.clear();
        if (!wasOver && game.State().pairsFound == game.State().cardCount / 2) {
            ++gamesFinished;
        }
        ASSERT_EQ(BrokenInvariant(game, effects.timerRunning), "")
            << "step " << step << ": " << what;
    }
    EXPECT_GT(gamesFinished, 0) << "the walk should reach the end of a game";
}

INSTANTIATE_TEST_SUITE_P(FixedSeeds, RandomPlay, ::testing::Values(1U, 2U, 3U, 42U, 2026U));

}  // namespace
}  // namespace zenthoria::core
