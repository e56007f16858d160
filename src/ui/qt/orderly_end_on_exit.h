#pragma once

#include <functional>

namespace zenthoria::ui {

// When the display goes away (the X server stops at the end of the session before the game is
// asked to close), Qt ends the process with exit(1) from inside the event loop, and the windows
// would never be destroyed. While an object of this class lives, any exit() turns into the game's
// orderly end instead: `shutdown` runs (destroying the windows saves the run counter), failures
// it reports go to the standard error stream, since no box can be shown any more, and the process
// ends with code 0.
class OrderlyEndOnExit {
  public:
    explicit OrderlyEndOnExit(std::function<void()> shutdown);
    ~OrderlyEndOnExit();
    OrderlyEndOnExit(const OrderlyEndOnExit&) = delete;
    OrderlyEndOnExit& operator=(const OrderlyEndOnExit&) = delete;
};

}  // namespace zenthoria::ui
