#include "ui/qt/native_window.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace zenthoria::ui {

void DropNativeWindow(QWidget& window) {
    QWindow* handle = window.windowHandle();
    if (handle == nullptr) {
        return;
    }
    // Qt's Wayland plugin asks every window that belongs to a native window going away to close.
    // A hidden one (the reward window, while the board is shown anew) would take that for the
    // player's close: it forgets whose it is until its next showing tells it again.
    for (QWindow* other : QGuiApplication::topLevelWindows()) {
        if (other->transientParent() == handle && !other->isVisible()) {
            other->setTransientParent(nullptr);
        }
    }
    handle->destroy();
}

}  // namespace zenthoria::ui
