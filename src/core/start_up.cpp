#include <algorithm>

#include "core/game.h"

namespace zenthoria::core {

void Game::StartUpGame() {
    state_.cardCount = kMaxCards;
    for (std::int32_t row = 0; row < kGridColumns; ++row) {
        for (std::int32_t col = 0; col < kGridColumns; ++col) {
            state_.cardCorners[row * kGridColumns + col + 1] = {kBoardMargin + kCardSize * col,
                                                                kBoardMargin + kCardSize * row};
        }
    }
    // A run count below 1 only comes from a damaged stored counter, or from a start whose
    // counter could not be read at all; the player still gets a dealt board to play on.
    const std::int32_t deals = std::max(state_.runCounter, 1);
    for (std::int32_t i = 0; i < deals; ++i) {
        Deal();  // also empties the turn
    }
    state_.pairsFound = 0;
}

}  // namespace zenthoria::core
