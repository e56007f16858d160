/*
 * Steps a linear congruential generator and scales its 32-bit seed to a number from 0 to n - 1.
 */
#include "core/deal_generator.h"

namespace zenthoria::core {

std::int32_t DealGenerator::NextBelow(std::int32_t n) {
    seed = seed * kMultiplier + kIncrement;  // unsigned: wraps modulo 2^32
    // The 64-bit product keeps the high half: seed 2^31 with n = 50 gives 25.
    const std::uint64_t scaled = std::uint64_t{seed} * static_cast<std::uint32_t>(n);
    return static_cast<std::int32_t>(scaled >> 32);
}

}  // namespace zenthoria::core
