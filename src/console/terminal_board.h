#pragma once

#include <chrono>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "core/effects.h"
#include "core/game.h"

namespace zenthoria::console {

// Carries out the game's requests in a terminal: the board as text, cues as their names, the
// clock as a deadline that the input loop checks.
class TerminalBoard : public core::Effects {
  public:
    using Clock = std::chrono::steady_clock;

    TerminalBoard(std::ostream& out, std::function<std::int32_t()> nextRewardPicture);

    void Attach(const core::Game& game) { game_ = &game; }

    void RedrawCards() noexcept override;
    void RepaintAll() noexcept override;
    void ShowClockText(std::string_view text) noexcept override;
    bool TimerRunning() const noexcept override { return timerRunning_; }
    void StartTimer() noexcept override;
    void StopTimer() noexcept override { timerRunning_ = false; }
    void DisableBoard() noexcept override { boardEnabled_ = false; }
    void ShowReward() noexcept override;
    void PlayCue(std::string_view name, bool wait) noexcept override;
    void Pause(std::chrono::milliseconds duration) noexcept override;

    bool BoardEnabled() const { return boardEnabled_; }
    void EnableBoard() { boardEnabled_ = true; }
    // Whether a clock tick has fallen due; consumes it. Like a window system's timer, ticks
    // missed while the player was busy do not pile up beyond the ones that are due.
    bool TakeDueTick(Clock::time_point now);

  private:
    void PrintBoard();

    std::ostream& out_;
    std::function<std::int32_t()> nextRewardPicture_;
    const core::Game* game_ = nullptr;
    std::string clockText_ = "Time : 0 s";
    bool timerRunning_ = true;
    bool boardEnabled_ = true;
    Clock::time_point nextTick_ = Clock::now() + std::chrono::seconds(1);
};

}  // namespace zenthoria::console
