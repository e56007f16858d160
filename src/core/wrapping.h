#pragma once

#include <cstdint>

namespace zenthoria::core {

// Counters are signed 32-bit and grow without bound within a run; past INT32_MAX they wrap to
// INT32_MIN as two's-complement hardware does, instead of overflowing into undefined behaviour.
constexpr std::int32_t WrappingIncrement(std::int32_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) + 1U);
}

}  // namespace zenthoria::core
