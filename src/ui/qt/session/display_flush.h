#pragma once

namespace zenthoria::ui {

// Sends what the windows have drawn to the display server now, instead of when the event loop
// next waits. On X11 a synchronous repaint is on its way to the screen when it returns; on
// Wayland the surface's commit waits in the connection's outgoing buffer, which Qt only sends
// from the event loop (so in Qt 6.4 and still in 6.8). The game blocks on purpose after some
// repaints (a wrong pair stays on screen through a pause and a cue), so each synchronous repaint
// is followed by this.
void SendDrawingToDisplay() noexcept;

}  // namespace zenthoria::ui
