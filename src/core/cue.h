#pragma once

#include <array>

namespace zenthoria::core {

// The sounds the game asks for. The front ends find each one's recording by name in the assets.
enum class Cue {
    Click,      // the first card of a turn is opened
    WrongPair,  // the second card does not match the first
    Laugh0,     // a pair is found: one of three laughs, picked by the deal generator
    Laugh1,
    Laugh2,
    Fanfare,  // the board is cleared in time
    TooLate,  // the board is cleared after the time limit
};

inline constexpr std::array<Cue, 3> kLaughs = {Cue::Laugh0, Cue::Laugh1, Cue::Laugh2};

}  // namespace zenthoria::core
