#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/card.h"

namespace zenthoria::core {

inline constexpr std::int32_t MaxCards = 100;  // HARD: a 10 by 10 grid
inline constexpr std::int32_t GridColumns = 10;
inline constexpr std::int32_t BoardMargin = 20;  // the grid's top-left corner is at (20, 20)
inline constexpr std::int32_t TimeLimitSeconds = 300;

enum class Level { Easy, Hard };

constexpr std::int32_t CardCountOf(Level level) {
    return level == Level::Hard ? 100 : 50;
}

// Where the current turn stands. Empty only before start-up has run.
enum class TurnState {
    Empty,
    Hich,          // "hich": no card of the turn is open
    Yekibazshode,  // "yekibazshode": one card is open, the next press may open the second
};

constexpr std::string_view TurnStateTag(TurnState state) {
    switch (state) {
        case TurnState::Hich:
            return "hich";
        case TurnState::Yekibazshode:
            return "yekibazshode";
        case TurnState::Empty:
            break;
    }
    return "";
}

// A table over the cards, numbered 1..MaxCards row by row from the top left, as players and the
// drawing code count them.
template <typename T>
class CardTable {
  public:
    T& operator[](std::int32_t card) { return items_[Slot(card)]; }
    const T& operator[](std::int32_t card) const { return items_[Slot(card)]; }

    bool operator==(const CardTable&) const = default;

  private:
    static std::size_t Slot(std::int32_t card) {
        assert(card >= 1 && card <= MaxCards);
        return static_cast<std::size_t>(card - 1);
    }

    std::array<T, MaxCards> items_{};
};

// Everything the game knows about the board and the current game. Every field starts at zero,
// as it is when the process starts and before start-up has laid out and dealt the board.
struct GameState {
    CardTable<TCardRec> Cards;          // entries 1..CardCount are in play
    CardTable<CardPoint> CardPos;       // cell corners; laid out once at start-up
    std::int32_t CardCount = 0;         // 100 (HARD) or 50 (EASY); 0 before start-up
    std::vector<std::int32_t> DealBag;  // pair numbers not yet dealt in the current pass of Deal
    TurnState Turn = TurnState::Empty;
    std::int32_t FirstOpen = 0;       // card opened first in the current turn; 0 = none
    std::int32_t PairsFound = 0;      // pairs matched on the current board
    std::int32_t ElapsedSeconds = 0;  // clock ticks since the clock was last reset
    std::int32_t SetCounter = 0;      // run counter: deals replayed at start-up, saved at exit

    bool operator==(const GameState&) const = default;
};

}  // namespace zenthoria::core
