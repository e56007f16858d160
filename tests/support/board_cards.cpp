/*
 * Turns card numbers into board positions and searches the cards by value, so tests can choose a
 * matching or a differing card and press it. Cards count from 1, which frees 0 to mean that none
 * was found.
 */
#include "board_cards.h"

namespace zenthoria::test_support {

core::CardPoint CentreOf(const core::GameState& state, std::int32_t card) {
    const core::CardPoint corner = state.cardCorners[card];
    return {corner.x + core::kCardSize / 2, corner.y + core::kCardSize / 2};
}

void PressCard(core::Game& game, std::int32_t card) {
    const core::CardPoint centre = CentreOf(game.State(), card);
    game.PressAt(centre.x, centre.y);
}

std::int32_t PartnerOf(const core::GameState& state, std::int32_t card) {
    for (std::int32_t other = 1; other <= state.cardCount; ++other) {
        // The card always matches itself, so it must be left out here; the search for a differing
        // value needs no such check.
        if (other != card && state.cards[other].value == state.cards[card].value) {
            return other;
        }
    }
    return 0;
}

std::int32_t NonPartnerOf(const core::GameState& state, std::int32_t card) {
    for (std::int32_t other = 1; other <= state.cardCount; ++other) {
        if (state.cards[other].value != state.cards[card].value) {
            return other;
        }
    }
    return 0;
}

}  // namespace zenthoria::test_support
