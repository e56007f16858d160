// What the compositor-neutral pieces of the Wayland tests (board_on_output.h) need of the game
// running under a compositor: the output's size and scale, a press, and what the output shows.
// Each compositor's harness (game_under_sway.h, game_under_gnome.h) provides them its own way.
#pragma once

#include <QImage>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace zenthoria::app::testing {

// A window as the compositor shows it, in the layout's (logical) units.
struct ShownWindow {
    long id = 0;  // the compositor's own
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// "left,top widthxheight", for a failure's message.
std::string Describe(const ShownWindow& window);

class GameOnCompositor {
  public:
    virtual ~GameOnCompositor() = default;

    // The output's scale, and its size in the layout's units at that scale.
    virtual double OutputScale() const = 0;
    virtual int LogicalWidth() const = 0;
    virtual int LogicalHeight() const = 0;

    // What the output shows, in its own pixels.
    virtual QImage CaptureOutput() = 0;
    // A press and release on the output's pixels (the middle of the pixel), then the pointer
    // parked where the game shows nothing: the compositor draws the pointer into every capture.
    virtual void Click(int outputX, int outputY) = 0;

    // The game's windows that the compositor shows.
    virtual std::vector<ShownWindow> GameWindows() = 0;
    // The first of them other than `besides` (the board at first, later the reward window);
    // nullopt when none shows within the time.
    std::optional<ShownWindow> WaitForGameWindow(std::optional<long> besides,
                                                 std::chrono::seconds deadline);
    // The window as the compositor shows it now; nullopt once it is gone.
    std::optional<ShownWindow> Window(long id);
};

}  // namespace zenthoria::app::testing
