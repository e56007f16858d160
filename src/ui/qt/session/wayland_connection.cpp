/*
 * Borrows the wl_display that Qt's platform plugin already holds, so callers share its connection;
 * they must not disconnect it.
 */
#include "ui/qt/session/wayland_connection.h"

#include <qpa/qplatformnativeinterface.h>
#include <QGuiApplication>

namespace zenthoria::ui {

wl_display* WaylandDisplay() {
    // The prefix also matches variants such as "wayland-egl".
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        return nullptr;
    }
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    if (native == nullptr) {
        return nullptr;
    }
    return static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"));
}

}  // namespace zenthoria::ui
