#pragma once

class QWidget;

namespace zenthoria::ui {

// Lets go of a hidden window's native window while keeping its QWindow: the next showing makes a
// new native window, at its output's present scale, for the window system to place anew. The
// QWindow stays, since a handler of this very window may be under way: a failure's box, opened
// from a press on it, runs the event loop in which the screens' change shows it anew, and the
// press goes on in that QWindow once the box is closed.
void DropNativeWindow(QWidget& window);

}  // namespace zenthoria::ui
