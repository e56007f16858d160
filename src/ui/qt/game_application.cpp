#include "ui/qt/game_application.h"

#include "ui/qt/error_box.h"
#include "ui/qt/failure_reporting.h"

namespace zenthoria::ui {

GameApplication::GameApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // The application's name is also its display name. Set as a display name of its own, Qt's
    // platforms would append it to every window title ("Application Error — Zenthoria").
    setApplicationName(QString::fromLatin1(kApplicationTitle));
    // Ties the windows to the installed menu entry and its icon (Wayland and task managers).
    setDesktopFileName(QStringLiteral("io.github.korbelin.Zenthoria"));
    // The board window decides when the game ends: closing the reward window must not.
    setQuitOnLastWindowClosed(false);
}

bool GameApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportCurrentFailure();
    }
    return false;
}

}  // namespace zenthoria::ui
