/*
 * Keeps, for each card number, the rectangle and tile last drawn, and compares them with what the
 * game state gives now. Painted brings the record up to date after a paint; Changed only reads it,
 * so a cell is reported again until a paint has covered it.
 */
#include "ui/drawn_cards.h"

#include <cstddef>

namespace zenthoria::ui {
namespace {

bool CoversWhole(const QRegion& region, const QRect& rect) {
    // An empty rectangle counts as covered, so a card that appears or goes needs just its one real
    // cell painted.
    return rect.isEmpty() || QRegion(rect).subtracted(region).isEmpty();
}

std::size_t Slot(std::int32_t card) {
    return static_cast<std::size_t>(card - 1);
}

}  // namespace

DrawnCards::CellLook DrawnCards::LookOf(const core::GameState& state, std::int32_t card) {
    // Numbers past cardCount give the empty look, so cards left over from a larger deal show up as
    // changed.
    if (card > state.cardCount) {
        return {};
    }
    const core::CardPoint corner = state.cardCorners[card];
    return {QRect(corner.x, corner.y, core::kCardSize, core::kCardSize), state.cards[card].shown};
}

void DrawnCards::Painted(const core::GameState& state, const QRegion& painted) {
    for (std::int32_t card = 1; card <= core::kMaxCards; ++card) {
        CellLook& drawn = drawn_[Slot(card)];
        const CellLook look = LookOf(state, card);
        if (look == drawn) {
            continue;
        }
        // A card that moved leaves its old picture behind until that place is painted too, so both
        // must be covered.
        if (CoversWhole(painted, drawn.cell) && CoversWhole(painted, look.cell)) {
            drawn = look;
        } else if (painted.intersects(drawn.cell) || painted.intersects(look.cell)) {
            // Part old picture, part new: both places are repainted at the next redraw.
            drawn = {drawn.cell.united(look.cell), kMixed};
        }
    }
}

QRegion DrawnCards::Changed(const core::GameState& state) const {
    QRegion changed;
    for (std::int32_t card = 1; card <= core::kMaxCards; ++card) {
        const CellLook& drawn = drawn_[Slot(card)];
        const CellLook look = LookOf(state, card);
        if (look != drawn) {
            changed += drawn.cell;
            changed += look.cell;
        }
    }
    return changed;
}

}  // namespace zenthoria::ui
