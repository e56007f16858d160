// The real game executable as a native Wayland client of a headless sway of its own, driven as a
// person would drive it: a pointer through the compositor's virtual-pointer protocol, screenshots
// of what the compositor shows (grim), the output's scale changed through sway's IPC, signals.
//
// sway refuses to run as root: under root (as in CI) it runs as "nobody" with a private runtime
// folder owned by that user, while the game and the tools stay the test's own user and reach it
// through the socket's full path. Nothing outside the test's temporary folder changes.
#pragma once

#include <sys/types.h>

#include <QImage>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "game_on_compositor.h"
#include "game_process.h"

namespace zenthoria::app::testing {

// The one output of the compositor: its mode in pixels and its scale, as sway's configuration
// writes it ("2", "1.5").
struct OutputSetting {
    int width = 1920;
    int height = 1080;
    std::string scale = "1";
};

// A wait of the game's GUI thread: asleep for a time, or on a condition or lock at an address.
struct GameWait {
    bool sleep = false;
    std::string on;  // the address of the condition or lock, or the sleep's clock
    bool operator==(const GameWait&) const = default;
};

class GameUnderSway : public GameOnCompositor {
  public:
    // Starts the compositor, then the game in `workFolder` with its settings below
    // `configFolder`, then the pointer.
    GameUnderSway(const std::string& workFolder, const std::string& configFolder,
                  OutputSetting output = {});
    ~GameUnderSway() override;
    GameUnderSway(const GameUnderSway&) = delete;
    GameUnderSway& operator=(const GameUnderSway&) = delete;

    // The game's windows that the compositor shows, in the order of its tree.
    std::vector<ShownWindow> GameWindows() override;
    // The window that has the keyboard focus, of any client; nullopt when none has.
    std::optional<long> FocusedWindow();
    // Asks the window to close, as its close button or a window manager's key would.
    void CloseWindow(long id);

    // The output's scale, and its size in the layout's units at that scale.
    double OutputScale() const override { return scale_; }
    int LogicalWidth() const override;
    int LogicalHeight() const override;
    // Whether the game's windows take on a new scale of their output by themselves: the toolkit
    // (Qt 6.5 and later) follows the compositor's fractional-scale protocol where it offers it.
    // Where they do not, they must be shown anew at the new scale.
    bool WindowsFollowTheScale() const;
    // Changes the output's scale while the game runs, and waits until the compositor reports it.
    void SetOutputScale(const std::string& scale);
    // Changes the output's mode and scale at once; the pointer follows the new mode.
    void SetOutput(const OutputSetting& output);

    // What the output shows, in its own pixels.
    QImage CaptureOutput() override;
    // A rectangle of it, given in the layout's units, in the output's pixels.
    QImage Capture(int left, int top, int width, int height);

    // The pointer, on the output's pixels (the middle of the pixel).
    void MovePointer(int outputX, int outputY);
    void PressButton();
    void ReleaseButton();
    // A press and release there, then the pointer parked.
    void Click(int outputX, int outputY) override;
    // The pointer to the output's top-left corner, where the game shows nothing: the compositor
    // draws the pointer into every capture.
    void ParkPointer();

    // What the game's GUI thread waits for, while it waits outside its event loop (a handler's
    // pause or waited cue, or a lock); nullopt while it runs or waits for events.
    std::optional<GameWait> GameWaiting();

    void SignalGame(int signal);
    // Ends the compositor while the game still runs, as at the end of a session.
    void StopCompositor();
    // The end of a session: SIGTERM to the game and the compositor at once, in either order.
    void EndSession(bool compositorFirst);
    // Each of the game's threads, its name and what it waits in: for a game that does not end.
    std::string GameThreads() const;
    // What the game wrote to its standard output and error, for a failure's message.
    std::string GameOutput() const;
    // Waits for the game to end; after the deadline it is killed and reported as not ended.
    ProcessEnd WaitForGameEnd(std::chrono::seconds deadline);

  private:
    void StartCompositor(const OutputSetting& output);
    void StartGame(const std::string& workFolder, const std::string& configFolder);
    void StartPointer();
    void EndAll();
    double ReportedScale();      // the output's scale as the compositor reports it
    std::string ReportedMode();  // "WIDTHxHEIGHT"
    std::string CompositorLog() const;
    std::string Command(const std::string& line);  // the shell's output of one command
    std::string PointerCommand(const std::string& line);

    std::string runtimeFolder_;  // the compositor's, owned by its user
    std::string gameRuntimeFolder_;
    std::string socket_;     // the Wayland socket's full path
    std::string ipcSocket_;  // sway's IPC socket
    int outputWidth_ = 0;
    int outputHeight_ = 0;
    double scale_ = 1.0;
    pid_t compositor_ = -1;
    pid_t game_ = -1;
    pid_t pointer_ = -1;
    int pointerInput_ = -1;
    int pointerOutput_ = -1;
};

}  // namespace zenthoria::app::testing
