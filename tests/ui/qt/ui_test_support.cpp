/*
 * Swaps the error box presenter for one that records, and puts the earlier one back on
 * destruction. Grabs are converted to one 32-bit format so that pictures compare alike, and card
 * centres come from test_support.
 */
#include "ui_test_support.h"

#include <QWidget>

#include "board_cards.h"
#include "ui/qt/error_box.h"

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
    const core::CardPoint centre = test_support::CentreOf(state, card);
    return QPoint(centre.x, centre.y);
}

}  // namespace zenthoria::ui::testing
