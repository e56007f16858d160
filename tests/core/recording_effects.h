#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/effects.h"
#include "core/game.h"

namespace zenthoria::core::testing {

// The cue's name in the recorded lines.
constexpr std::string_view CueLabel(Cue cue) {
    switch (cue) {
        case Cue::Click:
            return "Click";
        case Cue::WrongPair:
            return "WrongPair";
        case Cue::Laugh0:
            return "Laugh0";
        case Cue::Laugh1:
            return "Laugh1";
        case Cue::Laugh2:
            return "Laugh2";
        case Cue::Fanfare:
            return "Fanfare";
        case Cue::TooLate:
            return "TooLate";
    }
    return "";
}

// Keeps every request the game makes, in order, as readable lines, and returns at once.
class RecordingEffects : public Effects {
  public:
    void RedrawCards() noexcept override {
        log.emplace_back("RedrawCards");
        if (watched != nullptr) {
            cardsAtRedraw.push_back(watched->State().cards);
        }
    }
    void RepaintAll() noexcept override { log.emplace_back("RepaintAll"); }
    void ShowClockText(std::string_view text) noexcept override {
        log.push_back("ShowClockText " + std::string(text));
        clockText = text;
    }
    bool TimerRunning() const noexcept override { return timerRunning; }
    void StartTimer() noexcept override {
        log.emplace_back("StartTimer");
        timerRunning = true;
    }
    void StopTimer() noexcept override {
        log.emplace_back("StopTimer");
        timerRunning = false;
    }
    void DisableBoard() noexcept override { log.emplace_back("DisableBoard"); }
    void ShowReward() noexcept override { log.emplace_back("ShowReward"); }
    void PlayCue(Cue cue, bool wait) noexcept override {
        log.push_back("PlayCue " + std::string(CueLabel(cue)) + (wait ? " wait" : " nowait"));
    }
    void Pause(std::chrono::milliseconds duration) noexcept override {
        log.push_back("Pause " + std::to_string(duration.count()) + "ms");
    }

    // Returns what was recorded since the last call and starts afresh.
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    std::vector<std::string> log;
    // When set, each RedrawCards keeps the cards as the screen would show them then.
    const Game* watched = nullptr;
    std::vector<CardTable<Card>> cardsAtRedraw;
    std::string clockText = "Time : 0 s";
    bool timerRunning = true;  // the clock runs from the moment the board window exists
};

// Values of cards first..last, for comparing with the known deals.
inline std::vector<std::int32_t> ValuesOf(const Game& game, std::int32_t first, std::int32_t last) {
    std::vector<std::int32_t> values;
    for (std::int32_t card = first; card <= last; ++card) {
        values.push_back(game.State().cards[card].value);
    }
    return values;
}

}  // namespace zenthoria::core::testing
