#pragma once

#include <cstdint>

namespace zenthoria::core {

// Edge of a card and of a tile in the tile strip, in pixels.
inline constexpr std::int32_t kCardSize = 60;

// One card of the board (the card record, "TCardRec").
struct Card {
    std::int32_t value = 0;  // pair number; both cards of a pair hold the same one
    bool locked = false;     // face up and deaf to presses: the open first card or a matched card
    std::int32_t shown = 0;  // tile drawn for the card: 0 = card back, otherwise value

    bool operator==(const Card&) const = default;
};

// Top-left corner of a card's cell, in the board window's client pixels.
struct CardPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;

    bool operator==(const CardPoint&) const = default;
};

}  // namespace zenthoria::core
