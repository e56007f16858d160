/*
 * Reports when the compositor has answered a sync request, keeping at most one request under way.
 * A Start during a running trip only sets again_, and Done then begins another trip instead of
 * calling answered_. Several such Starts therefore share one further trip.
 */
#include "ui/qt/session/compositor_round_trip.h"

#include <wayland-client-protocol.h>

#include <utility>

#include "ui/qt/session/wayland_connection.h"

namespace zenthoria::ui {

const wl_callback_listener CompositorRoundTrip::kDoneListener = {&CompositorRoundTrip::Done};

CompositorRoundTrip::CompositorRoundTrip(std::function<void()> answered)
    : answered_(std::move(answered)) {}

CompositorRoundTrip::~CompositorRoundTrip() {
    // A callback still pending would otherwise reach Done with a pointer to the destroyed object.
    if (running_ != nullptr) {
        wl_callback_destroy(running_);
    }
}

void CompositorRoundTrip::Start() {
    if (running_ != nullptr) {
        again_ = true;
        return;
    }
    wl_display* display = WaylandDisplay();
    if (display == nullptr) {
        answered_();
        return;
    }
    // On the connection's default queue, which Qt dispatches on the GUI thread.
    running_ = wl_display_sync(display);
    wl_callback_add_listener(running_, &kDoneListener, this);
}

void CompositorRoundTrip::Done(void* data, wl_callback* callback, std::uint32_t /*serial*/) {
    auto* trip = static_cast<CompositorRoundTrip*>(data);
    wl_callback_destroy(callback);
    // Cleared before Start is called again, which would otherwise just set again_ and send
    // nothing.
    trip->running_ = nullptr;
    if (std::exchange(trip->again_, false)) {
        trip->Start();
        return;
    }
    trip->answered_();
}

}  // namespace zenthoria::ui
