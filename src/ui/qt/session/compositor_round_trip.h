#pragma once

#include <cstdint>
#include <functional>

struct wl_callback;
struct wl_callback_listener;

namespace zenthoria::ui {

// Calls `answered` on the GUI thread once the Wayland compositor has answered a round trip asked
// for by Start: by then every event it sent before has been handled, and the event loop has run
// since, so what Qt passes on from them later (a window's new scale, in Qt 6.8) has come too.
// Elsewhere than on Wayland, Start calls it at once. A Start while a round trip runs asks for one
// more after it, so that whatever came before that Start is answered too.
class CompositorRoundTrip {
  public:
    explicit CompositorRoundTrip(std::function<void()> answered);
    ~CompositorRoundTrip();
    CompositorRoundTrip(const CompositorRoundTrip&) = delete;
    CompositorRoundTrip& operator=(const CompositorRoundTrip&) = delete;

    void Start();

  private:
    static void Done(void* data, wl_callback* callback, std::uint32_t serial);
    static const wl_callback_listener kDoneListener;

    std::function<void()> answered_;
    wl_callback* running_ = nullptr;
    bool again_ = false;
};

}  // namespace zenthoria::ui
