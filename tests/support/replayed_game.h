// The game's rules beside a game under test, for the tests that play the real executable.
#pragma once

#include <chrono>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/cue.h"
#include "core/effects.h"
#include "core/game.h"

namespace zenthoria::test_support {

// The same deals as the game under test, which replays as many deals of the same unseeded
// generator: where its pairs lie. Shows nothing; keeps the cues the rules ask for.
class ReplayedGame final : public core::Effects {
  public:
    // The game as it starts with "Set" stored as `storedSet`: start-up advances the counter.
    explicit ReplayedGame(std::int32_t storedSet);

    core::Game& Rules() { return rules_; }
    const core::GameState& State() const { return rules_.State(); }
    const std::vector<core::Cue>& Cues() const { return cues_; }

  private:
    void RedrawCards() noexcept override {}
    void RepaintAll() noexcept override {}
    void ShowClockText(std::string_view /*text*/) noexcept override {}
    bool TimerRunning() const noexcept override { return running_; }
    void StartTimer() noexcept override { running_ = true; }
    void StopTimer() noexcept override { running_ = false; }
    void DisableBoard() noexcept override {}
    void ShowReward() noexcept override {}
    void PlayCue(core::Cue cue, bool /*wait*/) noexcept override { cues_.push_back(cue); }
    void Pause(std::chrono::milliseconds /*duration*/) noexcept override {}

    core::Game rules_{*this};
    std::vector<core::Cue> cues_;
    bool running_ = true;
};

}  // namespace zenthoria::test_support
