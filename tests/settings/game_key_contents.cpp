/*
 * Builds registry values from numbers, text or raw bytes, and prints them so that a failed
 * comparison shows name, type and data.
 */
#include "game_key_contents.h"

#include <cstdio>
#include <utility>

namespace zenthoria::settings::testing {

NamedValue DwordValue(std::string name, std::int32_t number) {
    const auto bits = static_cast<std::uint32_t>(number);
    std::vector<std::uint8_t> data;
    for (int i = 0; i < 4; ++i) {
        // Lowest byte first: -4 has the bits fffffffc and gives fc ff ff ff.
        data.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    }
    return {std::move(name), kRegDword, std::move(data)};
}

NamedValue TextValue(std::string name, std::string_view text) {
    std::vector<std::uint8_t> data(text.begin(), text.end());
    data.push_back(0);
    return {std::move(name), kRegSz, std::move(data)};
}

NamedValue RawValue(std::string name, std::uint32_t type, std::vector<std::uint8_t> data) {
    return {std::move(name), type, std::move(data)};
}

void PrintTo(const NamedValue& value, std::ostream* out) {
    *out << '"' << value.name << "\" type " << value.type << ':';
    for (const std::uint8_t byte : value.data) {
        // Holds a space, two digits and the NUL.
        char hex[4];
        std::snprintf(hex, sizeof hex, " %02x", static_cast<unsigned>(byte));
        *out << hex;
    }
}

}  // namespace zenthoria::settings::testing
