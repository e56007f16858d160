/*
 * Looks for a game window in the lists that the running harness's GameWindows() returns, either by
 * polling until a new one has a size or by taking one look for a known id.
 */
#include "game_on_compositor.h"

#include "compositor_processes.h"

namespace zenthoria::app::testing {

std::string Describe(const ShownWindow& window) {
    return std::to_string(window.left) + "," + std::to_string(window.top) + " " +
           std::to_string(window.width) + "x" + std::to_string(window.height);
}

std::optional<ShownWindow> GameOnCompositor::WaitForGameWindow(std::optional<long> besides,
                                                               std::chrono::seconds deadline) {
    std::optional<ShownWindow> found;
    WaitUntil(
        [&] {
            for (const ShownWindow& window : GameWindows()) {
                // An empty `besides` equals no id, so it excludes nothing; a window still at 0 x 0
                // is passed over until a later poll.
                if (window.id != besides && window.width > 0 && window.height > 0) {
                    found = window;
                    return true;
                }
            }
            return false;
        },
        deadline);
    return found;
}

std::optional<ShownWindow> GameOnCompositor::Window(long id) {
    for (const ShownWindow& window : GameWindows()) {
        if (window.id == id) {
            return window;
        }
    }
    return std::nullopt;
}

}  // namespace zenthoria::app::testing
