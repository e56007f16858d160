#pragma once

#include <chrono>
#include <string_view>

#include "core/cue.h"

namespace zenthoria::core {

// Everything the game asks of the outside world: the board window, the sound player and the
// clock. The game never draws, sleeps or plays anything itself; it asks here, in the order its
// rules give, so a window can carry the requests out and a test can record them.
//
// Requests do not fail as far as the game is concerned: an implementation reports its own
// failures (the error box) and returns, so a press always leaves the game state consistent.
class Effects {
  public:
    virtual ~Effects() = default;

    // Draw cards 1..cardCount at their cells with the tiles their Shown names, before returning.
    virtual void RedrawCards() noexcept = 0;
    // Repaint the whole board window (background, side panel and cards) before returning.
    virtual void RepaintAll() noexcept = 0;
    // Show this text on the clock label.
    virtual void ShowClockText(std::string_view text) noexcept = 0;

    virtual bool TimerRunning() const noexcept = 0;
    virtual void StartTimer() noexcept = 0;
    virtual void StopTimer() noexcept = 0;

    // The board window and its controls take no input until the reward window's Back button.
    virtual void DisableBoard() noexcept = 0;
    // Show the reward window (not modal) and return.
    virtual void ShowReward() noexcept = 0;

    // Play the cue; with wait, return only when it has finished. A new cue stops the last.
    virtual void PlayCue(Cue cue, bool wait) noexcept = 0;
    // Block the calling thread: the game's one deliberate delay, before a wrong pair's cue.
    virtual void Pause(std::chrono::milliseconds duration) noexcept = 0;
};

}  // namespace zenthoria::core
