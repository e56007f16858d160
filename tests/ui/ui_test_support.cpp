/*
 * Swaps the error box presenter for a recording one and puts the earlier one back on destruction,
 * and helps tests read a window's pixels and pick cards, matching or not, from a game state.
 */
#include "ui_test_support.h"

#include <QWidget>

#include "ui/error_box.h"

namespace zenthoria::ui::testing {

ErrorBoxRecorder::ErrorBoxRecorder()
    : previous_(SetErrorBoxPresenter([this](const QString& caption, const QString& text) {
          boxes_.emplace_back(caption, text);
      })) {}

ErrorBoxRecorder::~ErrorBoxRecorder() {
    SetErrorBoxPresenter(std::move(previous_));
}

QImage Grab(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QPoint CellCentre(const core::GameState& state, std::int32_t card) {
    const core::CardPoint corner = state.cardCorners[card];
    return QPoint(corner.x + core::kCardSize / 2, corner.y + core::kCardSize / 2);
}

std::int32_t PartnerOf(const core::GameState& state, std::int32_t card) {
    for (std::int32_t other = 1; other <= state.cardCount; ++other) {
        if (other != card && state.cards[other].value == state.cards[card].value) {
            return other;
        }
    }
    // Zero is no card, since cards count from 1; it tells the caller that no other card has this
    // value.
    return 0;
}

std::int32_t NonPartnerOf(const core::GameState& state, std::int32_t card) {
    for (std::int32_t other = 1; other <= state.cardCount; ++other) {
        // The card itself needs no skipping here, since its value equals its own.
        if (state.cards[other].value != state.cards[card].value) {
            return other;
        }
    }
    return 0;
}

}  // namespace zenthoria::ui::testing
