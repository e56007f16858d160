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

// Keeps every request the game makes, in order, as readable lines, and returns at once.
class RecordingEffects : public Effects {
  public:
    void RedrawCards() noexcept override {
        log.emplace_back("RedrawCards");
        if (watched != nullptr) {
            cardsAtRedraw.push_back(watched->State().Cards);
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
    void PlayCue(std::string_view name, bool wait) noexcept override {
        log.push_back("PlayCue " + std::string(name) + (wait ? " wait" : " nowait"));
    }
    void Pause(std::chrono::milliseconds duration) noexcept override {
        log.push_back("Pause " + std::to_string(duration.count()) + "ms");
    }

    // Returns what was recorded since the last call and starts afresh.
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    std::vector<std::string> log;
    // When set, each RedrawCards keeps the cards as the screen would show them then.
    const Game* watched = nullptr;
    std::vector<CardTable<TCardRec>> cardsAtRedraw;
    std::string clockText = "Time : 0 s";
    bool timerRunning = true;  // the clock runs from the moment the board window exists
};

// A point well inside the card's cell.
inline CardPoint CentreOf(const Game& game, std::int32_t card) {
    const CardPoint corner = game.State().CardPos[card];
    return {corner.x + CardSize / 2, corner.y + CardSize / 2};
}

inline void PressCard(Game& game, std::int32_t card) {
    const CardPoint centre = CentreOf(game, card);
    game.PressAt(centre.x, centre.y);
}

// The other card in play with the same pair number.
inline std::int32_t PartnerOf(const Game& game, std::int32_t card) {
    const GameState& state = game.State();
    for (std::int32_t other = 1; other <= state.CardCount; ++other) {
        if (other != card && state.Cards[other].Value == state.Cards[card].Value) {
            return other;
        }
    }
    return 0;
}

// A card in play that does not match the given one.
inline std::int32_t NonPartnerOf(const Game& game, std::int32_t card) {
    const GameState& state = game.State();
    for (std::int32_t other = 1; other <= state.CardCount; ++other) {
        if (state.Cards[other].Value != state.Cards[card].Value) {
            return other;
        }
    }
    return 0;
}

// Values of cards first..last, for comparing with the known deals.
inline std::vector<std::int32_t> ValuesOf(const Game& game, std::int32_t first, std::int32_t last) {
    std::vector<std::int32_t> values;
    for (std::int32_t card = first; card <= last; ++card) {
        values.push_back(game.State().Cards[card].Value);
    }
    return values;
}

}  // namespace zenthoria::core::testing
