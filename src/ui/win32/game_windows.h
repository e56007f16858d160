#pragma once

#include <windows.h>

#include <functional>
#include <memory>

#include "ui/win32/board_window.h"
#include "ui/win32/reward_window.h"

namespace zenthoria::ui::win32 {

// The game's two windows and their lifetime: the board window first (its creation starts the
// run counter and the first board), then the hidden reward window; at the end the reward window
// is destroyed first, then the board window, whose destruction saves the run counter.
class GameWindows {
  public:
    // Throws when a window cannot be built.
    GameWindows(settings::SettingsStore& settings, CuePlayback playCue);
    // Closes what is still open.
    ~GameWindows();
    GameWindows(const GameWindows&) = delete;
    GameWindows& operator=(const GameWindows&) = delete;

    // Shows the board window as the process was asked to show it, and activates it.
    void Show(int showCommand);
    // The orderly end: destroys the reward window, then the board window, and ends the message
    // loop. Also at the end of the user's session, from inside the board window's message.
    void Close() noexcept;

    BoardWindow& Board() { return *board_; }
    RewardWindow* Reward() { return reward_.get(); }

    // Hands one message to its window, through the dialog manager of the window it belongs to,
    // which moves the focus with Tab and the arrows and presses buttons with Space and Enter.
    void Dispatch(MSG& message);

  private:
    std::unique_ptr<BoardWindow> board_;
    std::unique_ptr<RewardWindow> reward_;
};

// Runs the message loop until the game ends; returns the exit code the end asked for.
int RunMessageLoop(GameWindows& windows);

// The program from its start to its end: builds the windows (a failure goes to the start failure
// box, and the program ends with code 1), shows the board as the process was asked to show it,
// runs the message loop and ends the windows in order. Returns the process's exit code.
int RunGame(const std::function<std::unique_ptr<GameWindows>()>& buildWindows, int showCommand);

}  // namespace zenthoria::ui::win32
