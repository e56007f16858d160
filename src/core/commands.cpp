#include <string>

#include "core/game.h"
#include "core/wrapping.h"

namespace zenthoria::core {

void Game::ClockTick() {
    state_.elapsedSeconds = WrappingIncrement(state_.elapsedSeconds);
    effects_.ShowClockText("Time : " + std::to_string(state_.elapsedSeconds) + " s");
}

void Game::NewGame() {
    Deal();  // also empties the turn
    state_.pairsFound = 0;
    state_.elapsedSeconds = 0;
    state_.runCounter = WrappingIncrement(state_.runCounter);
    effects_.RedrawCards();
    StartTimerIfStopped();
}

void Game::ChangeLevel(Level level) {
    const std::int32_t cardCount = CardCountOf(level);
    if (state_.cardCount == cardCount) {
        return;
    }
    state_.cardCount = cardCount;
    Deal();
    state_.elapsedSeconds = 0;
    state_.pairsFound = 0;
    state_.runCounter = WrappingIncrement(state_.runCounter);
    effects_.RedrawCards();
    StartTimerIfStopped();
    if (level == Level::Easy) {
        // The bottom five rows hold no cards now; only a full repaint clears their old faces.
        effects_.RepaintAll();
    }
}

// A running clock keeps its schedule, so the next tick still comes within the second.
void Game::StartTimerIfStopped() {
    if (!effects_.TimerRunning()) {
        effects_.StartTimer();
    }
}

}  // namespace zenthoria::core
