/*
 * Advances the run counter in a local copy and hands it to the game before the first deal.
 */
#include "ui/common/game_start.h"

#include <cstdint>

#include "settings/run_counters.h"

namespace zenthoria::ui {

void StartGame(core::Game& game, settings::SettingsStore& settings,
               void (*reportCurrentFailure)() noexcept) {
    // The game's own value stands if StartRunCounter throws before changing it.
    std::int32_t runCounter = game.RunCounter();
    try {
        settings::StartRunCounter(settings, runCounter);
    } catch (...) {
        reportCurrentFailure();
    }
    game.SetRunCounter(runCounter);
    game.StartUpGame();
}

}  // namespace zenthoria::ui
