#include "ui/board_effects.h"

#include <QString>
#include <QWidget>
#include <thread>

#include "ui/board_window.h"

namespace zenthoria::ui {

// Painting failures inside these calls go through the application's error box on their way out
// of the paint event, so none of them reaches the game.

void BoardEffects::RedrawCards() noexcept {
    board_.RedrawCards();
}

void BoardEffects::RepaintAll() noexcept {
    board_.RepaintAll();
}

void BoardEffects::ShowClockText(std::string_view text) noexcept {
    board_.ShowClockText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

bool BoardEffects::TimerRunning() const noexcept {
    return board_.TimerRunning();
}

void BoardEffects::StartTimer() noexcept {
    board_.StartTimer();
}

void BoardEffects::StopTimer() noexcept {
    board_.StopTimer();
}

void BoardEffects::DisableBoard() noexcept {
    board_.setEnabled(false);
}

void BoardEffects::ShowReward() noexcept {
    if (reward_ != nullptr) {
        // Loading the picture happens in the window's show event, whose failures reach the error
        // box there; the window is shown all the same.
        reward_->show();
        reward_->raise();
        reward_->activateWindow();
    }
}

void BoardEffects::PlayCue(std::string_view name, bool wait) noexcept {
    if (playCue_) {
        playCue_(name, wait);
    }
}

void BoardEffects::Pause(std::chrono::milliseconds duration) noexcept {
    // The game blocks on purpose: a wrong pair stays on screen and later presses wait their turn.
    std::this_thread::sleep_for(duration);
}

}  // namespace zenthoria::ui
