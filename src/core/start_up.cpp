#include <algorithm>

#include "core/game.h"

namespace zenthoria::core {

void Game::StartUpGame() {
    state_.CardCount = MaxCards;
    for (std::int32_t row = 0; row < GridColumns; ++row) {
        for (std::int32_t col = 0; col < GridColumns; ++col) {
            state_.CardPos[row * GridColumns + col + 1] = {BoardMargin + CardSize * col,
                                                           BoardMargin + CardSize * row};
        }
    }
    // A run count below 1 only comes from a damaged stored counter, or from a start whose
    // counter could not be read at all; the player still gets a dealt board to play on.
    const std::int32_t deals = std::max(state_.SetCounter, 1);
    for (std::int32_t i = 0; i < deals; ++i) {
        Deal();  // also empties the turn
    }
    state_.PairsFound = 0;
}

}  // namespace zenthoria::core
