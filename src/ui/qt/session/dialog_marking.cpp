#include "ui/qt/session/dialog_marking.h"

#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>

#include <QGuiApplication>
#include <QWindow>
#include <cstdint>
#include <string_view>

#include "gtk_shell_protocol.h"
#include "ui/qt/session/wayland_connection.h"

namespace zenthoria::ui {
namespace {

// The version that gtk_shell_protocol.xml goes up to, the first whose gtk_surface1 can be let go
// of: asked for twice for one surface, as a window shown again may be, an older one would end the
// connection (mutter offers it since version 40).
constexpr std::uint32_t kVersion = 4;

void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
              std::uint32_t version) {
    auto*& found = *static_cast<gtk_shell1**>(data);
    if (found == nullptr && std::string_view(interface) == gtk_shell1_interface.name &&
        version >= kVersion) {
        found = static_cast<gtk_shell1*>(
            wl_registry_bind(registry, name, &gtk_shell1_interface, kVersion));
    }
}

void OnGlobalRemoved(void* /*data*/, wl_registry* /*registry*/, std::uint32_t /*name*/) {}

// The compositor's gtk_shell1, looked up once, at the first dialog; none where it is not offered
// at that version. The look-up runs on a queue of its own, so that Qt's events wait meanwhile; the
// shell then moves to Qt's queue, which drops its events, since the game listens to none.
gtk_shell1* BindGtkShell(wl_display* display) {
    gtk_shell1* found = nullptr;
    wl_event_queue* queue = wl_display_create_queue(display);
    auto* displayOnQueue = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(displayOnQueue), queue);
    wl_registry* registry = wl_display_get_registry(displayOnQueue);
    static const wl_registry_listener listener = {&OnGlobal, &OnGlobalRemoved};
    wl_registry_add_listener(registry, &listener, &found);
    wl_display_roundtrip_queue(display, queue);
    if (found != nullptr) {
        wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(found), nullptr);
    }
    wl_registry_destroy(registry);
    wl_proxy_wrapper_destroy(displayOnQueue);
    wl_event_queue_destroy(queue);
    return found;
}

}  // namespace

void MarkAsDialogForCompositor(QWindow& window) {
    wl_display* display = WaylandDisplay();
    if (display == nullptr || window.transientParent() == nullptr) {
        return;
    }
    static gtk_shell1* const gtkShell = BindGtkShell(display);
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    auto* surface = static_cast<wl_surface*>(native->nativeResourceForWindow("surface", &window));
    if (gtkShell == nullptr || surface == nullptr) {
        return;
    }
    // "Modal" is the only dialog type a Wayland window can take on in mutter. It also keeps the
    // focus off the window beneath, which takes no input meanwhile anyway: a box is modal, and the
    // reward window disables the board. The type stays when the gtk_surface1 is released.
    gtk_surface1* gtkSurface = gtk_shell1_get_gtk_surface(gtkShell, surface);
    gtk_surface1_set_modal(gtkSurface);
    gtk_surface1_release(gtkSurface);
}

}  // namespace zenthoria::ui
