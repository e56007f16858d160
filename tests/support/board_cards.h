// Finding and pressing cards on the board, for the game's own tests and the window tests alike.
#pragma once

#include <cstdint>

#include "core/card.h"
#include "core/game.h"
#include "core/game_state.h"

namespace zenthoria::test_support {

// The middle of a card's cell, well away from the grid lines.
core::CardPoint CentreOf(const core::GameState& state, std::int32_t card);

// Presses the middle of the card's cell.
void PressCard(core::Game& game, std::int32_t card);

// The other card in play holding the same picture; 0 when there is none.
std::int32_t PartnerOf(const core::GameState& state, std::int32_t card);

// A card in play whose picture differs from `card`'s; 0 when there is none.
std::int32_t NonPartnerOf(const core::GameState& state, std::int32_t card);

}  // namespace zenthoria::test_support
