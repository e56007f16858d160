#include <string>

#include "core/game.h"
#include "core/wrapping.h"

namespace zenthoria::core {

void Game::ClockTick() {
    state_.ElapsedSeconds = WrappingIncrement(state_.ElapsedSeconds);
    effects_.ShowClockText("Time : " + std::to_string(state_.ElapsedSeconds) + " s");
}

void Game::NewGame() {
    Deal();  // also empties the turn
    state_.PairsFound = 0;
    state_.ElapsedSeconds = 0;
    state_.SetCounter = WrappingIncrement(state_.SetCounter);
    effects_.RedrawCards();
    StartTimerIfStopped();
}

void Game::ChangeLevel(Level level) {
    const std::int32_t cardCount = CardCountOf(level);
    if (state_.CardCount == cardCount) {
        return;
    }
    state_.CardCount = cardCount;
    Deal();
    state_.ElapsedSeconds = 0;
    state_.PairsFound = 0;
    state_.SetCounter = WrappingIncrement(state_.SetCounter);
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
