/*
 * Advances the stored counter before start-up: 4 becomes 5.
 */
#include "replayed_game.h"

namespace zenthoria::test_support {

ReplayedGame::ReplayedGame(std::int32_t storedSet) {
    rules_.SetRunCounter(storedSet + 1);
    rules_.StartUpGame();
}

}  // namespace zenthoria::test_support
