#include <array>
#include <cstddef>
#include <numeric>

#include "core/game.h"

namespace zenthoria::core {

void Game::Deal() {
    const std::int32_t pairs = state_.cardCount / 2;
    for (std::int32_t card = 1; card <= state_.cardCount; ++card) {
        state_.cards[card].locked = false;
        state_.cards[card].shown = 0;
    }
    state_.firstOpen = 0;
    state_.turn = TurnState::NoCardOpen;

    // Each half of the board gets its own permutation of the pair numbers, so one card of every
    // pair lies among the first half of the cards and the other among the second.
    DealPass(1, pairs, pairs);
    DealPass(pairs + 1, state_.cardCount, pairs);
}

// Deals the pair numbers 1..pairs to cards lastCard down to firstCard, drawing each from the bag
// and moving the bag's last number into the hole it leaves.
void Game::DealPass(std::int32_t firstCard, std::int32_t lastCard, std::int32_t pairs) {
    std::array<std::int32_t, kMaxCards / 2> bag{};
    std::iota(bag.begin(), bag.begin() + pairs, 1);
    std::int32_t left = pairs;
    for (std::int32_t card = lastCard; card >= firstCard; --card) {
        const auto drawn = static_cast<std::size_t>(generator_.NextBelow(left));
        --left;
        state_.cards[card].value = bag[drawn];
        bag[drawn] = bag[static_cast<std::size_t>(left)];
    }
}

}  // namespace zenthoria::core
