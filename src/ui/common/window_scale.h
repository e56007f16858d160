#pragma once

#include "ui/layout/window_layout.h"

namespace zenthoria::ui {

// How a window described in 96-DPI layout pixels is placed on a screen. Every area is given in
// the front end's own screen units (device pixels on Windows, Qt's logical pixels on Linux).
struct ScreenAreas {
    layout::Rect desktop;   // the rectangle that spans every monitor
    layout::Rect workArea;  // the window's monitor without its taskbar and panels
};

struct WindowPlacement {
    double scale = 1.0;    // layout pixels to screen units, for everything in the window
    layout::Rect frame{};  // where the window goes, in screen units
};

// The window at the monitor's own scale, centred on the whole desktop as the game always placed
// it, and moved into the work area where that centring would cut it off. A window too large for
// the work area at that scale gets the largest scale at which it fits (below 1 on a screen smaller
// than the window itself) and is centred in the work area.
WindowPlacement PlaceWindow(layout::Size layoutSize, double monitorScale,
                            const ScreenAreas& screen);

// The same rule for a window that moves to a new monitor scale while the program runs, where the
// system suggests its top-left corner: there, moved into the work area as far as needed, when the
// window fits at that scale; otherwise as PlaceWindow gives it.
WindowPlacement PlaceWindowNear(layout::Size layoutSize, double monitorScale,
                                const ScreenAreas& screen, int suggestedLeft, int suggestedTop);

// A window shown over another (the reward window over the board): at that window's scale and
// centred on it, halves rounded, so that a window no larger than the other lies wholly on it.
WindowPlacement PlaceWindowOver(layout::Size layoutSize, const WindowPlacement& under);

// One coordinate or length in layout pixels, in screen units.
int Scaled(int layoutPixels, double scale);

// A font's height in layout pixels, in screen units: rounded down, so that a text never grows
// more than the box it was laid out in (a box of the layout grows by the scale, its edges rounded).
int ScaledFontSize(int layoutPixels, double scale);

// A rectangle in layout pixels, in screen units. Its edges are scaled, not its size, so that
// rectangles that touch in the layout (the cards of the board) still touch, with no gap or overlap.
layout::Rect Scaled(const layout::Rect& rect, double scale);

// A point in screen units, back in layout pixels: where a press falls in the layout. The inverse of
// Scaled for every point inside a scaled rectangle.
int Unscaled(int screenUnits, double scale);

}  // namespace zenthoria::ui
