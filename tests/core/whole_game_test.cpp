#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "core/game.h"
#include "recording_effects.h"

namespace zenthoria::core {
namespace {

using testing::NonPartnerOf;
using testing::PartnerOf;
using testing::PressCard;
using testing::RecordingEffects;
using Log = std::vector<std::string>;

std::ptrdiff_t CountStartingWith(const Log& log, const std::string& prefix) {
    return std::count_if(log.begin(), log.end(),
                         [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
}

// Plays the board to its end as a forgetful player would: each turn first shows a wrong card,
// then finds the pair.
void PlayToTheEnd(Game& game) {
    const std::int32_t count = game.State().CardCount;
    for (std::int32_t card = 1; card <= count; ++card) {
        if (game.State().Cards[card].Locked) {
            continue;
        }
        const std::int32_t wrong = NonPartnerOf(game, card);
        if (!game.State().Cards[wrong].Locked) {
            PressCard(game, card);
            PressCard(game, wrong);
        }
        PressCard(game, card);
        PressCard(game, PartnerOf(game, card));
    }
}

void ExpectFinishedBoard(const Game& game) {
    const GameState& state = game.State();
    EXPECT_EQ(state.PairsFound, state.CardCount / 2);
    EXPECT_EQ(state.Turn, TurnState::Hich);
    for (std::int32_t card = 1; card <= state.CardCount; ++card) {
        EXPECT_TRUE(state.Cards[card].Locked);
        EXPECT_EQ(state.Cards[card].Shown, state.Cards[card].Value);
    }
}

TEST(WholeGame, HardFromTheFirstRunWithinTheTimeLimit) {
    RecordingEffects effects;
    Game game(effects);
    game.SetCounter() = 1;
    game.StartUpGame();
    for (int i = 0; i < 120; ++i) {
        game.ClockTick();
    }
    effects.Take();

    PlayToTheEnd(game);

    ExpectFinishedBoard(game);
    const Log log = effects.Take();
    EXPECT_EQ(CountStartingWith(log, "PlayCue ID_LAUGH"), 50);
    EXPECT_EQ(CountStartingWith(log, "PlayCue ID_CLICK2"), CountStartingWith(log, "Pause 100ms"));
    EXPECT_EQ(CountStartingWith(log, "StopTimer"), 1);
    EXPECT_EQ(CountStartingWith(log, "ShowReward"), 1);
    ASSERT_GE(log.size(), 4U);
    EXPECT_EQ(Log(log.end() - 4, log.end()),
              (Log{"StopTimer", "PlayCue ID_FIN wait", "DisableBoard", "ShowReward"}));
}

// A level change in the middle of a HARD game: the EASY game ends at its 25th pair.
TEST(WholeGame, EasyAfterPairsWereFoundOnHardEndsLate) {
    RecordingEffects effects;
    Game game(effects);
    game.SetCounter() = 3;
    game.StartUpGame();
    for (std::int32_t card = 1; card <= 10; ++card) {
        if (!game.State().Cards[card].Locked) {
            PressCard(game, card);
            PressCard(game, PartnerOf(game, card));
        }
    }
    ASSERT_GT(game.State().PairsFound, 0);
    game.ChangeLevel(Level::Easy);
    for (int i = 0; i < 400; ++i) {
        game.ClockTick();
    }
    effects.Take();

    PlayToTheEnd(game);

    ExpectFinishedBoard(game);
    EXPECT_EQ(game.State().PairsFound, 25);
    const Log log = effects.Take();
    EXPECT_EQ(CountStartingWith(log, "PlayCue ID_LAUGH"), 25);
    EXPECT_EQ(Log(log.end() - 2, log.end()), (Log{"StopTimer", "PlayCue ID_FIN2 wait"}));
    EXPECT_EQ(CountStartingWith(log, "ShowReward"), 0);

    // A new game after the end deals afresh and starts the clock again.
    game.NewGame();
    EXPECT_EQ(effects.Take(), (Log{"RedrawCards", "StartTimer"}));
    EXPECT_EQ(game.State().CardCount, 50);
    PlayToTheEnd(game);
    ExpectFinishedBoard(game);
}

}  // namespace
}  // namespace zenthoria::core
