// A pointer for a wlroots compositor that has no input device: the tests drive it line by line
// on stdin, one connection for the whole run, so that a button stays held between two lines.
//
//   move X Y     the pointer to the middle of output pixel (X, Y) of an output of the size given
//                on the command line (the only output, so its pixels span the whole layout)
//   press        the left button down
//   release      the left button up
//
// Each line is answered with "ok" once the compositor has taken it (a round trip), or "error".
// Usage: zenthoria_virtual_pointer OUTPUT_WIDTH OUTPUT_HEIGHT, with WAYLAND_DISPLAY set.
#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>
#include <sstream>
#include <string>

#include "virtual_pointer_protocol.h"

namespace {

struct Globals {
    wl_seat* seat = nullptr;
    zwlr_virtual_pointer_manager_v1* manager = nullptr;
};

void AnnounceGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                    std::uint32_t /*version*/) {
    auto* globals = static_cast<Globals*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && globals->seat == nullptr) {
        globals->seat =
            static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    } else if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
        globals->manager = static_cast<zwlr_virtual_pointer_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
    }
}

void RemoveGlobal(void* /*data*/, wl_registry* /*registry*/, std::uint32_t /*name*/) {}

const wl_registry_listener kRegistryListener = {AnnounceGlobal, RemoveGlobal};

std::uint32_t NowMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint32_t>(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: zenthoria_virtual_pointer OUTPUT_WIDTH OUTPUT_HEIGHT\n";
        return 2;
    }
    // Absolute positions are fractions of the layout: with twice the output's pixels as the
    // extent, 2X + 1 is the middle of pixel X, whatever the output's scale.
    const std::uint32_t xExtent = 2 * static_cast<std::uint32_t>(std::atoi(argv[1]));
    const std::uint32_t yExtent = 2 * static_cast<std::uint32_t>(std::atoi(argv[2]));

    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        std::cerr << "no Wayland display\n";
        return 1;
    }
    Globals globals;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistryListener, &globals);
    wl_display_roundtrip(display);
    if (globals.manager == nullptr) {
        std::cerr << "the compositor offers no virtual pointer\n";
        return 1;
    }
    zwlr_virtual_pointer_v1* pointer =
        zwlr_virtual_pointer_manager_v1_create_virtual_pointer(globals.manager, globals.seat);
    wl_display_roundtrip(display);

    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        bool understood = true;
        if (command == "move") {
            std::uint32_t x = 0;
            std::uint32_t y = 0;
            words >> x >> y;
            understood = !words.fail();
            if (understood) {
                zwlr_virtual_pointer_v1_motion_absolute(pointer, NowMilliseconds(), 2 * x + 1,
                                                        2 * y + 1, xExtent, yExtent);
            }
        } else if (command == "press" || command == "release") {
            zwlr_virtual_pointer_v1_button(pointer, NowMilliseconds(), BTN_LEFT,
                                           command == "press" ? WL_POINTER_BUTTON_STATE_PRESSED
                                                              : WL_POINTER_BUTTON_STATE_RELEASED);
        } else {
            understood = false;
        }
        if (understood) {
            zwlr_virtual_pointer_v1_frame(pointer);
        }
        const bool taken = understood && wl_display_roundtrip(display) >= 0;
        std::cout << (taken ? "ok" : "error") << std::endl;
    }

    zwlr_virtual_pointer_v1_destroy(pointer);
    zwlr_virtual_pointer_manager_v1_destroy(globals.manager);
    if (globals.seat != nullptr) {
        wl_seat_destroy(globals.seat);
    }
    wl_registry_destroy(registry);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return 0;
}
