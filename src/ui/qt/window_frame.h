#pragma once

#include <QFont>
#include <string_view>

#include "ui/common/window_scale.h"
#include "ui/layout/window_layout.h"

class QScreen;
class QWidget;

namespace zenthoria::ui {

// The game's typeface at a pixel size; the embedded Tahoma-compatible font makes it the same on
// every machine.
QFont TahomaFont(int pixelSize, bool bold = false);

// Where a window of that layout size opens, in Qt's logical pixels, and the scale of everything in
// it: centred on the desktop at its own size where the screen has room for it, otherwise as large
// as that screen's free area holds. The screen is `screen` (the one a shown window is on), or
// else the one at the desktop's centre, where a window opens. Qt's own scaling for the screen's
// density comes on top of it.
WindowPlacement PlaceOnScreen(layout::Size layoutSize, const QScreen* screen = nullptr);

// Whether the window system decides where every window goes and ignores what a program asks: so
// on Wayland, where the compositor places windows (a transient window over its parent).
bool WindowSystemPlacesWindows();

// The common set-up of the game's two borderless windows: name, fixed size, font, place. The
// taskbar shows the game's title, since neither window has a title bar of its own. Where the
// window system places windows itself, only the size is asked for.
void SetUpGameWindow(QWidget& window, std::string_view name, const WindowPlacement& placement,
                     int fontPixelSize);

}  // namespace zenthoria::ui
