/*
 * Turns a layout size into a window placement and applies it to a widget. PlaceOnScreen collects
 * the desktop and a screen's free area from Qt and leaves the fitting to PlaceWindow.
 * SetUpGameWindow then takes frame and font scale from that one placement, so text and window
 * shrink together.
 */
#include "ui/qt/window_frame.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "ui/qt/error_box.h"

namespace zenthoria::ui {
namespace {

layout::Rect AsLayoutRect(const QRect& rect) {
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

}  // namespace

bool WindowSystemPlacesWindows() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

QFont TahomaFont(int pixelSize, bool bold) {
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

WindowPlacement PlaceOnScreen(layout::Size layoutSize, const QScreen* screen) {
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary == nullptr) {
        // Without a screen there is nothing to fit into: full size at the origin.
        return {1.0, {0, 0, layoutSize.width, layoutSize.height}};
    }
    // Spans all screens of the virtual desktop, so its left or top can be negative.
    const QRect desktop = primary->virtualGeometry();
    if (screen == nullptr) {
        // The screen under the desktop's centre, where the window opens when it fits.
        screen = QGuiApplication::screenAt(desktop.center());
    }
    // The centre can fall in a gap between screens set diagonally, where screenAt finds none.
    if (screen == nullptr) {
        screen = primary;
    }
    // Logical pixels already carry Qt's scaling for the screen's density: the scale here only
    // shrinks what would not fit.
    return PlaceWindow(layoutSize, 1.0,
                       {AsLayoutRect(desktop), AsLayoutRect(screen->availableGeometry())});
}

void SetUpGameWindow(QWidget& window, std::string_view name, const WindowPlacement& placement,
                     int fontPixelSize) {
    const layout::Rect& frame = placement.frame;
    window.setObjectName(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    window.setWindowTitle(QString::fromLatin1(kApplicationTitle));
    window.setFixedSize(frame.width, frame.height);
    window.setFont(TahomaFont(ScaledFontSize(fontPixelSize, placement.scale)));
    if (!WindowSystemPlacesWindows()) {
        window.move(frame.left, frame.top);
    }
}

}  // namespace zenthoria::ui
