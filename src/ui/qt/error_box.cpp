#include "ui/qt/error_box.h"

#include <QApplication>
#include <QMessageBox>
#include <utility>

namespace zenthoria::ui {
namespace {

void ShowMessageBox(const QString& caption, const QString& text) {
    // No parent: the board window may be disabled, and a box must never be.
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

ErrorBoxPresenter& Presenter() {
    static ErrorBoxPresenter presenter = ShowMessageBox;
    return presenter;
}

}  // namespace

QString WithFullStop(const QString& message) {
    if (!message.isEmpty() && message.back() > QChar(u'.')) {
        return message + u'.';
    }
    return message;
}

void ShowErrorBox(const QString& message) {
    Presenter()(QString::fromLatin1(kApplicationTitle), WithFullStop(message));
}

void ShowStartFailureBox(const QString& message) {
    Presenter()(QStringLiteral("Application Error"), WithFullStop(message));
}

ErrorBoxPresenter SetErrorBoxPresenter(ErrorBoxPresenter presenter) {
    return std::exchange(Presenter(),
                         presenter ? std::move(presenter) : ErrorBoxPresenter(ShowMessageBox));
}

}  // namespace zenthoria::ui
