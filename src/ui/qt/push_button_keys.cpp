/*
 * Turns Return or Enter into a click on the window's focused push button, provided it is enabled;
 * otherwise the key is left to the caller.
 */
#include "ui/qt/push_button_keys.h"

#include <QKeyEvent>
#include <QPushButton>

namespace zenthoria::ui {

bool PressFocusedButtonOnEnter(const QWidget& window, const QKeyEvent& event) {
    if (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter) {
        return false;
    }
    auto* button = qobject_cast<QPushButton*>(window.focusWidget());
    if (button == nullptr || !button->isEnabled()) {
        return false;
    }
    button->click();
    return true;
}

}  // namespace zenthoria::ui
