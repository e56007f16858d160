#include "ui/qt/window_frame.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "ui/qt/error_box.h"

namespace zenthoria::ui {

QFont TahomaFont(int pixelSize, bool bold) {
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QPoint CentredOnDesktop(QSize windowSize) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect desktop = screen != nullptr ? screen->virtualGeometry() : QRect();
    // Halves are truncated toward zero, as integer division does.
    return QPoint(desktop.x() + (desktop.width() - windowSize.width()) / 2,
                  desktop.y() + (desktop.height() - windowSize.height()) / 2);
}

void SetUpGameWindow(QWidget& window, std::string_view name, QSize size, int fontPixelSize) {
    window.setObjectName(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    window.setWindowTitle(QString::fromLatin1(kApplicationTitle));
    window.setFixedSize(size);
    window.setFont(TahomaFont(fontPixelSize));
    window.move(CentredOnDesktop(size));
}

}  // namespace zenthoria::ui
