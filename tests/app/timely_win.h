// Winning a game on the real executable as a person would, by clicking every pair in turn.
#pragma once

#include <cstdint>

#include "game_under_xvfb.h"

namespace zenthoria::app::testing {

// On the board window shown at `scale` (its width over the layout's): starts a new game, changes
// to EASY and clears the board pair by pair, each pair's laugh played out. The game under test
// was started with "Set" stored as `storedSet`; the same deals are replayed here to know where
// the pairs lie. Returns the run counter the game then holds.
std::int32_t WinAnEasyGame(GameUnderXvfb& game, unsigned long board, double scale,
                           std::int32_t storedSet);

// Where a point of the layout lies in a window shown at `scale`.
int OnScreen(int layoutPixels, double scale);

}  // namespace zenthoria::app::testing
