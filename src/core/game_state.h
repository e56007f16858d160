#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>

#include "core/card.h"

namespace zenthoria::core {

inline constexpr std::int32_t kMaxCards = 100;  // HARD: a 10 by 10 grid
inline constexpr std::int32_t kGridColumns = 10;
inline constexpr std::int32_t kBoardMargin = 20;  // the grid's top-left corner is at (20, 20)
inline constexpr std::int32_t kTimeLimitSeconds = 300;

enum class Level { Easy, Hard };

constexpr std::int32_t CardCountOf(Level level) {
    return level == Level::Hard ? 100 : 50;
}

// Where the current turn stands.
enum class TurnState {
    NotStarted,   // before start-up has dealt the first board
    NoCardOpen,   // "hich": no card of the turn is open
    OneCardOpen,  // "yekibazshode": one card is open, the next press may open the second
};

// A table over the cards, numbered 1..kMaxCards row by row from the top left, as players and the
// drawing code count them.
template <typename T>
class CardTable {
  public:
    T& operator[](std::int32_t card) { return items_[Slot(card)]; }
    const T& operator[](std::int32_t card) const { return items_[Slot(card)]; }

    bool operator==(const CardTable&) const = default;

  private:
    static std::size_t Slot(std::int32_t card) {
        assert(card >= 1 && card <= kMaxCards);
        return static_cast<std::size_t>(card - 1);
    }

    std::array<T, kMaxCards> items_{};
};

// Everything the game knows about the board and the current game. Every field starts at zero,
// as it is when the process starts and before start-up has laid out and dealt the board.
struct GameState {
    CardTable<Card> cards;             // entries 1..cardCount are in play
    CardTable<CardPoint> cardCorners;  // cell corners; laid out once at start-up
    std::int32_t cardCount = 0;        // 100 (HARD) or 50 (EASY); 0 before start-up
    TurnState turn = TurnState::NotStarted;
    std::int32_t firstOpen = 0;       // card opened first in the current turn; 0 = none
    std::int32_t pairsFound = 0;      // pairs matched on the current board
    std::int32_t elapsedSeconds = 0;  // clock ticks since the clock was last reset
    std::int32_t runCounter = 0;      // "Set": deals replayed at start-up, saved at exit

    bool operator==(const GameState&) const = default;
};

}  // namespace zenthoria::core
