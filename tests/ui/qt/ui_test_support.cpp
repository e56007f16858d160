#include "ui_test_support.h"

#include <QWidget>
#include <cstdlib>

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

double MeanDifference(const QImage& a, const QImage& b) {
    double total = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            total += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                     std::abs(qBlue(p) - qBlue(q));
        }
    }
    return total / (3.0 * a.width() * a.height());
}

}  // namespace zenthoria::ui::testing
