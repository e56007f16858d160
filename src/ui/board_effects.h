#pragma once

#include <functional>
#include <string_view>
#include <utility>

#include "core/effects.h"

class QWidget;

namespace zenthoria::ui {

class BoardWindow;

// Plays a cue by name; with wait, returns when it has been heard. The game's cue player in the
// program, a recorder in tests.
using CuePlayback = std::function<void(std::string_view name, bool wait)>;

// Carries out the game's requests: drawing and the clock on the board window, cues on the cue
// player, the reward on the reward window.
class BoardEffects final : public core::Effects {
  public:
    BoardEffects(BoardWindow& board, CuePlayback playCue)
        : board_(board), playCue_(std::move(playCue)) {}

    // The reward window is built after the board window, so it arrives later.
    void AttachRewardWindow(QWidget* reward) { reward_ = reward; }

    void RedrawCards() noexcept override;
    void RepaintAll() noexcept override;
    void ShowClockText(std::string_view text) noexcept override;
    bool TimerRunning() const noexcept override;
    void StartTimer() noexcept override;
    void StopTimer() noexcept override;
    void DisableBoard() noexcept override;
    void ShowReward() noexcept override;
    void PlayCue(std::string_view name, bool wait) noexcept override;
    void Pause(std::chrono::milliseconds duration) noexcept override;

  private:
    BoardWindow& board_;
    CuePlayback playCue_;
    QWidget* reward_ = nullptr;
};

}  // namespace zenthoria::ui
