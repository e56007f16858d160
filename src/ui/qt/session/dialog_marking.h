#pragma once

class QWindow;

namespace zenthoria::ui {

// Tells a GNOME compositor that a window just shown is a dialog of the window it is transient
// for, so that it places the window over that one. mutter 43 takes every Wayland window for a
// normal one and places it where it overlaps nothing (beside the board); a dialog with a parent it
// centres over the parent. Call it right after the window is shown, before it first draws: the
// compositor places a window when it first draws, and Qt makes a new surface at every showing.
// Nothing happens elsewhere: on X11 Qt names dialogs itself, and other compositors (sway, KWin)
// place a transient window over its parent anyway and do not offer the protocol.
void MarkAsDialogForCompositor(QWindow& window);

}  // namespace zenthoria::ui
