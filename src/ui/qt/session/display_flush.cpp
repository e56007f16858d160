#include "ui/qt/session/display_flush.h"

#include <poll.h>
#include <wayland-client-core.h>

#include <cerrno>

#include "ui/qt/session/wayland_connection.h"

namespace zenthoria::ui {

void SendDrawingToDisplay() noexcept {
    static wl_display* const display = WaylandDisplay();
    if (display == nullptr) {
        return;
    }
    // A full socket takes the rest once the compositor has read some; a commit is a few dozen
    // bytes, so this waits at most a moment, and never for input.
    constexpr int kAttempts = 10;
    constexpr int kWaitMilliseconds = 20;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (wl_display_flush(display) >= 0 || errno != EAGAIN) {
            return;  // sent; or the connection is broken, which Qt itself deals with
        }
        pollfd writable{wl_display_get_fd(display), POLLOUT, 0};
        ::poll(&writable, 1, kWaitMilliseconds);
    }
}

}  // namespace zenthoria::ui
