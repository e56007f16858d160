/*
 * Plays complete boards down to the last pair and checks the totals and the closing requests.
 * PlayToTheEnd makes the presses, ExpectFinishedBoard checks the resulting state, and the recorded
 * log shows how many laughs, wrong pairs and endings there were. The tests tick the clock before
 * playing, which settles whether the ending is in time or late.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "board_cards.h"
#include "core/game.h"
#include "started_game.h"

namespace zenthoria::core {
namespace {

using test_support::NonPartnerOf;
using test_support::PartnerOf;
using test_support::PressCard;
using testing::StartedGame;
using Log = std::vector<std::string>;

std::ptrdiff_t CountStartingWith(const Log& log, const std::string& prefix) {
    // rfind from position 0 can match only at the start of the line, so the prefix "PlayCue Laugh"
    // counts Laugh0, Laugh1 and Laugh2 alike.
    return std::count_if(log.begin(), log.end(),
                         [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
}

// Plays the board to its end as a forgetful player would: each turn first shows a wrong card,
// then finds the pair.
void PlayToTheEnd(Game& game) {
    const std::int32_t count = game.State().cardCount;
    for (std::int32_t card = 1; card <= count; ++card) {
        if (game.State().cards[card].locked) {
            continue;
        }
        const std::int32_t wrong = NonPartnerOf(game.State(), card);
        // A matched card takes no press, so the wrong try is made only while that card is still
        // face down.
        if (!game.State().cards[wrong].locked) {
            PressCard(game, card);
            PressCard(game, wrong);
        }
        // A wrong try has turned this card back by now, so the press opens it as a new first card.
        PressCard(game, card);
        PressCard(game, PartnerOf(game.State(), card));
    }
}

void ExpectFinishedBoard(const Game& game) {
    const GameState& state = game.State();
    EXPECT_EQ(state.pairsFound, state.cardCount / 2);
    EXPECT_EQ(state.turn, TurnState::NoCardOpen);
    for (std::int32_t card = 1; card <= state.cardCount; ++card) {
        EXPECT_TRUE(state.cards[card].locked);
        EXPECT_EQ(state.cards[card].shown, state.cards[card].value);
    }
}

TEST(WholeGame, HardFromTheFirstRunWithinTheTimeLimit) {
    StartedGame started(1);
    auto& [effects, game] = started;
    // 120 seconds stays inside the limit of 300, so the reward is due.
    for (int i = 0; i < 120; ++i) {
        game.ClockTick();
    }
    effects.Take();

    PlayToTheEnd(game);

    ExpectFinishedBoard(game);
    const Log log = effects.Take();
    EXPECT_EQ(CountStartingWith(log, "PlayCue Laugh"), 50);
    // The number of wrong tries depends on the deal, so the two counts are compared with each
    // other.
    EXPECT_EQ(CountStartingWith(log, "PlayCue WrongPair"), CountStartingWith(log, "Pause 100ms"));
    EXPECT_EQ(CountStartingWith(log, "StopTimer"), 1);
    EXPECT_EQ(CountStartingWith(log, "ShowReward"), 1);
    ASSERT_GE(log.size(), 4U);
    EXPECT_EQ(Log(log.end() - 4, log.end()),
              (Log{"StopTimer", "PlayCue Fanfare wait", "DisableBoard", "ShowReward"}));
}

// A level change in the middle of a HARD game: the EASY game ends at its 25th pair.
TEST(WholeGame, EasyAfterPairsWereFoundOnHardEndsLate) {
    StartedGame started(3);
    auto& [effects, game] = started;
    for (std::int32_t card = 1; card <= 10; ++card) {
        if (!game.State().cards[card].locked) {
            PressCard(game, card);
            PressCard(game, PartnerOf(game.State(), card));
        }
    }
    // Without a pair found on HARD, the test could not show that the count restarts with the level
    // change.
    ASSERT_GT(game.State().pairsFound, 0);
    game.ChangeLevel(Level::Easy);
    // 400 ticks pass the limit of 300, so the ending must be the late one.
    for (int i = 0; i < 400; ++i) {
        game.ClockTick();
    }
    effects.Take();

    PlayToTheEnd(game);

    ExpectFinishedBoard(game);
    EXPECT_EQ(game.State().pairsFound, 25);
    const Log log = effects.Take();
    EXPECT_EQ(CountStartingWith(log, "PlayCue Laugh"), 25);
    EXPECT_EQ(Log(log.end() - 2, log.end()), (Log{"StopTimer", "PlayCue TooLate wait"}));
    EXPECT_EQ(CountStartingWith(log, "ShowReward"), 0);

    // A new game after the end deals afresh and starts the clock again.
    game.NewGame();
    EXPECT_EQ(effects.Take(), (Log{"RedrawCards", "StartTimer"}));
    // NewGame keeps the EASY level, hence 50 cards again.
    EXPECT_EQ(game.State().cardCount, 50);
    PlayToTheEnd(game);
    ExpectFinishedBoard(game);
}

}  // namespace
}  // namespace zenthoria::core
