#include "ui/qt/session/output_scale_watch.h"

#include <wayland-client-protocol.h>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "ui/qt/session/wayland_connection.h"

namespace zenthoria::ui {

// The outputs as the compositor announces them, on the connection's default queue: Qt dispatches
// its events on the GUI thread, beside its own.
struct OutputScaleWatch::Outputs {
    struct Output {
        Outputs* all = nullptr;
        wl_output* proxy = nullptr;
        std::int32_t scale = 0;    // as of the last "done"; 0 before the first
        std::int32_t pending = 1;  // the compositor sends "scale" before "done"
    };

    std::function<void()> changed;
    wl_registry* registry = nullptr;
    std::vector<std::unique_ptr<Output>> outputs;
};

namespace {

using Outputs = OutputScaleWatch::Outputs;

void Geometry(void* /*data*/, wl_output* /*output*/, std::int32_t /*x*/, std::int32_t /*y*/,
              std::int32_t /*width*/, std::int32_t /*height*/, std::int32_t /*subpixel*/,
              const char* /*make*/, const char* /*model*/, std::int32_t /*transform*/) {}

void Mode(void* /*data*/, wl_output* /*output*/, std::uint32_t /*flags*/, std::int32_t /*width*/,
          std::int32_t /*height*/, std::int32_t /*refresh*/) {}

void Done(void* data, wl_output* /*output*/) {
    auto* output = static_cast<Outputs::Output*>(data);
    const std::int32_t before = std::exchange(output->scale, output->pending);
    if (before != 0 && before != output->scale && output->all->changed) {
        output->all->changed();
    }
}

void Scale(void* data, wl_output* /*output*/, std::int32_t factor) {
    static_cast<Outputs::Output*>(data)->pending = factor;
}

// Sent from version 4 on, which is not asked for.
void Name(void* /*data*/, wl_output* /*output*/, const char* /*name*/) {}
void Description(void* /*data*/, wl_output* /*output*/, const char* /*description*/) {}

const wl_output_listener kOutputListener = {Geometry, Mode, Done, Scale, Name, Description};

void Announce(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
              std::uint32_t version) {
    // Version 2 brings "scale" and "done".
    if (std::strcmp(interface, wl_output_interface.name) != 0 || version < 2) {
        return;
    }
    auto* all = static_cast<Outputs*>(data);
    auto output = std::make_unique<Outputs::Output>();
    output->all = all;
    output->proxy =
        static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, 2));
    wl_output_add_listener(output->proxy, &kOutputListener, output.get());
    all->outputs.push_back(std::move(output));
}

// An output that goes takes its scale with it: the screens' own signals tell of that.
void Remove(void* /*data*/, wl_registry* /*registry*/, std::uint32_t /*name*/) {}

const wl_registry_listener kRegistryListener = {Announce, Remove};

}  // namespace

OutputScaleWatch::OutputScaleWatch(std::function<void()> changed) {
    wl_display* display = WaylandDisplay();
    if (display == nullptr) {
        return;
    }
    outputs_ = std::make_unique<Outputs>();
    outputs_->changed = std::move(changed);
    outputs_->registry = wl_display_get_registry(display);
    wl_registry_add_listener(outputs_->registry, &kRegistryListener, outputs_.get());
}

OutputScaleWatch::~OutputScaleWatch() {
    if (!outputs_) {
        return;
    }
    for (const auto& output : outputs_->outputs) {
        wl_output_destroy(output->proxy);
    }
    wl_registry_destroy(outputs_->registry);
}

}  // namespace zenthoria::ui
