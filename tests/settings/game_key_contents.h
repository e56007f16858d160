#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace zenthoria::settings::testing {

// Registry value types by their numbers, so that cases read the same on every platform.
inline constexpr std::uint32_t kRegNone = 0;
inline constexpr std::uint32_t kRegSz = 1;
inline constexpr std::uint32_t kRegExpandSz = 2;
inline constexpr std::uint32_t kRegBinary = 3;
inline constexpr std::uint32_t kRegDword = 4;
inline constexpr std::uint32_t kRegQword = 11;

// One value of the game key as the registry holds it: its type and its bytes.
struct NamedValue {
    std::string name;
    std::uint32_t type = kRegNone;
    std::vector<std::uint8_t> data;

    bool operator==(const NamedValue&) const = default;
};

// All values of the game key; nullopt when there is no key at all.
using KeyContents = std::optional<std::vector<NamedValue>>;

// A REG_DWORD of four little-endian bytes.
NamedValue DwordValue(std::string name, std::int32_t number);
// A REG_SZ; its data ends with the NUL, as the registry counts it.
NamedValue TextValue(std::string name, std::string_view text);
NamedValue RawValue(std::string name, std::uint32_t type, std::vector<std::uint8_t> data);

void PrintTo(const NamedValue& value, std::ostream* out);

}  // namespace zenthoria::settings::testing
