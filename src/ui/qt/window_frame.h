#pragma once

#include <QFont>
#include <QPoint>
#include <QSize>
#include <string_view>

class QWidget;

namespace zenthoria::ui {

// The game's typeface at a pixel size; the embedded Tahoma-compatible font makes it the same on
// every machine.
QFont TahomaFont(int pixelSize, bool bold = false);

// Where a window goes when first shown: centred on the rectangle that spans all screens.
QPoint CentredOnDesktop(QSize windowSize);

// The common set-up of the game's two borderless windows: name, fixed size, font, place. The
// taskbar shows the game's title, since neither window has a title bar of its own.
void SetUpGameWindow(QWidget& window, std::string_view name, QSize size, int fontPixelSize);

}  // namespace zenthoria::ui
