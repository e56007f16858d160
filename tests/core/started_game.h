#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "core/game.h"
#include "recording_effects.h"

namespace zenthoria::core::testing {

// A game past its start-up with the given run counter, every request it makes recorded.
struct StartedGame {
    explicit StartedGame(std::int32_t runCounter) {
        game.SetRunCounter(runCounter);
        game.StartUpGame();
    }
    // The game keeps a reference to the effects: a copy would report to the wrong ones.
    StartedGame(const StartedGame&) = delete;
    StartedGame& operator=(const StartedGame&) = delete;

    RecordingEffects effects;
    Game game{effects};
};

// Tests on the first run's board: card 1 holds 8, card 2 holds 22, cards 7 and 92 both hold 45.
class FirstRunGameTest : public ::testing::Test, protected StartedGame {
  protected:
    FirstRunGameTest() : StartedGame(1) {}
};

}  // namespace zenthoria::core::testing
