#pragma once

#include "core/deal_generator.h"
#include "core/game.h"

namespace zenthoria::core {

// Lets tests see the game's generator, so they can count the draws a step makes.
struct GameInspector {
    static const DealGenerator& Generator(const Game& game) { return game.generator_; }
};

}  // namespace zenthoria::core
