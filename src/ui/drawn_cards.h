#pragma once

#include <QRect>
#include <QRegion>
#include <array>
#include <cstdint>

#include "core/game_state.h"

namespace zenthoria::ui {

// What each card cell of the board window shows on screen since it was last painted, so that
// redrawing the cards repaints only the cells whose picture changed: a press then sends one
// card's pixels to the screen instead of the whole board's.
class DrawnCards {
  public:
    // Notes what a paint of the region drew: the cards as they are now, where it covered them.
    void Painted(const core::GameState& state, const QRegion& painted);

    // The part of the card area whose picture differs from what the screen shows: every cell
    // whose card came, went or turned since it was painted.
    QRegion Changed(const core::GameState& state) const;

  private:
    struct CellLook {
        QRect cell;              // empty: no card in this place
        std::int32_t tile = -1;  // tile of the strip drawn there; kMixed: not one tile
        bool operator==(const CellLook&) const = default;
    };
    static constexpr std::int32_t kMixed = -2;
    static CellLook LookOf(const core::GameState& state, std::int32_t card);

    std::array<CellLook, core::kMaxCards> drawn_{};  // before the first paint: no card anywhere
};

}  // namespace zenthoria::ui
