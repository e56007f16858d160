#include <numeric>

#include "core/game.h"

namespace zenthoria::core {

void Game::Deal() {
    const std::int32_t pairs = state_.CardCount / 2;
    for (std::int32_t card = 1; card <= state_.CardCount; ++card) {
        state_.Cards[card].Locked = false;
        state_.Cards[card].Shown = 0;
    }
    state_.FirstOpen = 0;
    state_.Turn = TurnState::Hich;

    // Each half of the board gets its own permutation of the pair numbers, so one card of every
    // pair lies among the first half of the cards and the other among the second.
    DealPass(1, pairs, pairs);
    DealPass(pairs + 1, state_.CardCount, pairs);
}

// Deals the pair numbers 1..pairs to cards lastCard down to firstCard, drawing each from the bag
// and moving the bag's last number into the hole it leaves.
void Game::DealPass(std::int32_t firstCard, std::int32_t lastCard, std::int32_t pairs) {
    auto& bag = state_.DealBag;
    bag.resize(static_cast<std::size_t>(pairs));
    std::iota(bag.begin(), bag.end(), 1);
    for (std::int32_t card = lastCard; card >= firstCard; --card) {
        const auto left = static_cast<std::int32_t>(bag.size());
        const auto drawn = static_cast<std::size_t>(generator_.GenBelow(left));
        state_.Cards[card].Value = bag[drawn];
        bag[drawn] = bag.back();
        bag.pop_back();
    }
}

}  // namespace zenthoria::core
