// The real game executable on a virtual X server of its own, driven as a person would drive it:
// pointer and keys through the XTest extension, requests from the window system, signals.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "game_process.h"

namespace zenthoria::app::testing {

// The virtual screen, and Qt's scaling for its density as a player would set it.
struct ScreenSetting {
    int width = 1024;
    int height = 768;
    std::string qtScaleFactor;  // QT_SCALE_FACTOR; empty: not set
    // A screen whose size can change while the game runs (ResizeScreen): a nested X server
    // (Xephyr) in a window of its own on the virtual one, which follows its window's size and
    // tells its clients through RandR, as a real screen does when its resolution changes.
    bool resizeable = false;
};

// A window's place on the screen, in the screen's pixels.
struct WindowGeometry {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

class GameUnderXvfb {
  public:
    // Starts an X server on a free display, then the game in `workFolder` with its settings
    // below `configFolder`.
    GameUnderXvfb(const std::string& workFolder, const std::string& configFolder,
                  ScreenSetting screen = {});
    // The same for another program than the game, with the game's environment.
    GameUnderXvfb(const std::string& program, const std::string& workFolder,
                  const std::string& configFolder, ScreenSetting screen);
    ~GameUnderXvfb();
    GameUnderXvfb(const GameUnderXvfb&) = delete;
    GameUnderXvfb& operator=(const GameUnderXvfb&) = delete;

    // The first shown top-level window of that size; nullopt when none shows within the time.
    std::optional<unsigned long> WaitForWindowOfSize(int width, int height);
    // The first shown top-level window of any other size than that (a message box).
    std::optional<unsigned long> WaitForWindowNotOfSize(int width, int height);
    // The first shown top-level window at least 400 x 300 (one of the game's two windows,
    // whatever its scale) other than `besides`.
    std::optional<unsigned long> WaitForGameWindow(std::optional<unsigned long> besides,
                                                   std::chrono::seconds deadline);
    WindowGeometry Geometry(unsigned long window);
    // Waits until the window is no longer shown (or the time is up).
    bool WaitUntilHidden(unsigned long window);

    // A left click at a point of the window.
    void Click(unsigned long window, int x, int y);
    // Gives the window the keyboard focus and presses Return.
    void PressReturn(unsigned long window);
    // What a window manager sends when the user closes the window (WM_DELETE_WINDOW).
    void RequestClose(unsigned long window);
    // The colours of a rectangle of the window, to see what it shows.
    std::vector<unsigned long> Pixels(unsigned long window, int x, int y, int width, int height);
    // Waits until the rectangle shows something else than `before` (or the time is up).
    bool WaitUntilPixelsDiffer(unsigned long window, int x, int y, int width, int height,
                               const std::vector<unsigned long>& before);
    bool WaitUntilPixelsEqual(unsigned long window, int x, int y, int width, int height,
                              const std::vector<unsigned long>& expected);

    // The window's title as the window system has it (_NET_WM_NAME, else WM_NAME).
    std::string Title(unsigned long window);

    // Changes the size of a resizeable screen while the game runs; false when the screen did not
    // take the new size within the time.
    bool ResizeScreen(int width, int height);

    void SignalGame(int signal);
    // Stops the X server while the game still runs, as when the session ends.
    void StopDisplay();

    // Waits for the game to end; after the deadline it is killed and reported as not ended.
    ProcessEnd WaitForGameEnd(std::chrono::seconds deadline);

  private:
    void StartDisplay(const ScreenSetting& screen);
    void StartNestedDisplay(const ScreenSetting& screen);
    void StartGame(const std::string& program, const std::string& workFolder,
                   const std::string& configFolder, const ScreenSetting& screen);

    pid_t outerDisplay_ = -1;  // the virtual X server that holds a nested one's window
    void* outerConnection_ = nullptr;
    unsigned long nestedWindow_ = 0;  // the nested server's window on the outer one
    pid_t display_ = -1;
    std::string displayName_;
    pid_t game_ = -1;
    void* connection_ = nullptr;  // the test's own Display*
};

}  // namespace zenthoria::app::testing
