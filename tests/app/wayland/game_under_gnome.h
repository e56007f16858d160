// The real game executable as a native Wayland client of a headless GNOME Shell of its own
// (mutter), driven through the shell's D-Bus interface, which --unsafe-mode opens to the test:
// presses from a virtual pointer on the shell's input seat, the windows' frames as mutter places
// them, screenshots.
//
// The shell needs a session bus and a system bus: a private dbus-daemon for each, open to the
// test's own user. Under root (as in CI) the shell and its buses run as "nobody", as sway does.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game_on_compositor.h"
#include "game_process.h"

namespace zenthoria::app::testing {

// The shell is not installed here: a reason to skip, not a fault. Installed (scripts/install-deps
// installs it) but failing to come up, it fails the test: a skip would hide what broke it.
class ShellUnavailable : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class GameUnderGnome : public GameOnCompositor {
  public:
    // Starts the buses and the shell (one virtual output of 1920 x 1080 at scale 1, out of its
    // overview), then the game in `workFolder` with its settings below `configFolder`. Throws
    // ShellUnavailable where the shell is not installed, and std::runtime_error where it does not
    // come up.
    GameUnderGnome(const std::string& workFolder, const std::string& configFolder);
    ~GameUnderGnome() override;
    GameUnderGnome(const GameUnderGnome&) = delete;
    GameUnderGnome& operator=(const GameUnderGnome&) = delete;

    // The game's windows that the shell shows, lowest first.
    std::vector<ShownWindow> GameWindows() override;
    // Whether the shell shows every window at rest: none in its opening or closing animation,
    // during which presses may miss it.
    bool WindowsAtRest();
    // The window that has the keyboard focus, of any client; nullopt when none has.
    std::optional<long> FocusedWindow();
    // Asks the window to close, as its close button would.
    void CloseWindow(long id);

    double OutputScale() const override { return 1.0; }
    int LogicalWidth() const override { return kOutputWidth; }
    int LogicalHeight() const override { return kOutputHeight; }
    QImage CaptureOutput() override;
    void Click(int outputX, int outputY) override;

    std::string GameOutput() const;

  private:
    static constexpr int kOutputWidth = 1920;
    static constexpr int kOutputHeight = 1080;

    void StartBuses();
    void StartShell();
    void EndAll();
    // The shell's answer to a script, as JSON; nullopt when it did not answer or the script failed.
    std::optional<std::string> Evaluate(const std::string& script);
    std::string ShellLog() const;

    std::string runtimeFolder_;  // the shell's and its buses', owned by their user
    std::string gameRuntimeFolder_;
    std::string sessionBus_;  // the buses' addresses
    std::string systemBus_;
    std::string socket_;  // the Wayland socket's full path
    pid_t sessionBusDaemon_ = -1;
    pid_t systemBusDaemon_ = -1;
    pid_t shell_ = -1;
    pid_t game_ = -1;
};

}  // namespace zenthoria::app::testing
