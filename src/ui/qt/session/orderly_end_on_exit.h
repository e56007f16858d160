#pragma once

#include <functional>

namespace zenthoria::ui {

// When the display server goes away (the X server or the Wayland compositor stops at the end of
// the session, or crashes, before the game is asked to close), Qt's platform plugin ends the
// process itself: exit(1) from the GUI thread on X11, _exit(1) on Wayland from whichever thread
// first reads the broken connection. Either would skip the save of the run counter.
//
// While an object of this class lives, every such end of the game's own process becomes the
// game's end instead, on the GUI thread, where the game's state lives: `saveRunCounter` runs,
// failures it reports go to the standard error stream (no box can be shown any more), and the
// process ends with code 0 without touching the broken display again. Another thread that ends
// the process asks the GUI thread's event loop to do it, and waits until the counter is saved,
// by the event loop or by the orderly end after it (GameEnded), to end the process itself: at
// worst a cue the game is waiting for plays out first. Once the game has ended in order, any end
// has code 0.
class OrderlyEndOnExit {
  public:
    // Call on the GUI thread, with the event loop's thread ready to run.
    explicit OrderlyEndOnExit(std::function<void()> saveRunCounter);
    ~OrderlyEndOnExit();
    OrderlyEndOnExit(const OrderlyEndOnExit&) = delete;
    OrderlyEndOnExit& operator=(const OrderlyEndOnExit&) = delete;

    // The windows are closed and the run counter saved: whatever ends the process from here on
    // (the toolkit's own teardown on a broken display included), the game has ended in order.
    void GameEnded();
};

}  // namespace zenthoria::ui
