/*
 * Rethrows the exception being handled to sort it by type: a std::exception shows its what() text,
 * others a fixed message.
 */
#include "ui/qt/failure_reporting.h"

#include <QString>
#include <exception>

#include "ui/qt/error_box.h"

namespace zenthoria::ui {

void ReportCurrentFailure() noexcept {
    try {
        throw;
    } catch (const std::exception& failure) {
        ShowErrorBox(QString::fromUtf8(failure.what()));
    } catch (...) {
        ShowErrorBox(QStringLiteral("Unknown error"));
    }
}

}  // namespace zenthoria::ui
