#pragma once

#include <cstdint>

namespace zenthoria::core {

// The game's one source of randomness: a 32-bit linear congruential generator that is never
// seeded. Every process starts from 0, so the same sequence of requests yields the same deals in
// every run; start-up replays the run counter's worth of deals to vary the first board.
class DealGenerator {
  public:
    static constexpr std::uint32_t kMultiplier = 134775813;  // 0x08088405
    static constexpr std::uint32_t kIncrement = 1;

    // Advances the state one step and returns a number in 0..n-1 (n >= 1): the high word of the
    // 64-bit product of the new state and n, with no rejection or retry.
    std::int32_t NextBelow(std::int32_t n);

    std::uint32_t seed = 0;
};

}  // namespace zenthoria::core
