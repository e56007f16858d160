#pragma once

struct wl_display;

namespace zenthoria::ui {

// Qt's connection to the Wayland compositor, or none on any other platform.
wl_display* WaylandDisplay();

}  // namespace zenthoria::ui
