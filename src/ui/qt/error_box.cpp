#include "ui/qt/error_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>
#include <QWindow>
#include <utility>

namespace zenthoria::ui {
namespace {

// The game's window that a failure belongs to: the one the player works in, or else the one on
// top (the reward window lies over the board).
QWindow* OwnerWindow() {
    QWidget* owner = QApplication::activeWindow();
    if (owner == nullptr) {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && (owner == nullptr || window->windowType() == Qt::Dialog)) {
                owner = window;
            }
        }
    }
    return owner != nullptr ? owner->windowHandle() : nullptr;
}

void ShowMessageBox(const QString& caption, const QString& text) {
    // No parent widget: the board window may be disabled, and a box must never be. The window
    // system still learns whose box it is, so that it comes up over that window: a Wayland
    // compositor places every window itself, and puts a transient window over its parent.
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    if (QWindow* owner = OwnerWindow()) {
        box.winId();
        box.windowHandle()->setTransientParent(owner);
    }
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
