#include "ui/common/game_start.h"

#include "settings/run_counters.h"

namespace zenthoria::ui {

RunCounterAdvance::RunCounterAdvance(settings::SettingsStore& settings, std::int32_t runCounter)
    : runCounter_(runCounter), advancing_(std::async(std::launch::async, [&settings, this] {
          settings::StartRunCounter(settings, runCounter_);
      })) {}

// Never leaves the worker writing to a store that is going away.
RunCounterAdvance::~RunCounterAdvance() {
    if (advancing_.valid()) {
        advancing_.wait();
    }
}

std::int32_t RunCounterAdvance::Finish() {
    if (advancing_.valid()) {
        advancing_.get();  // valid() is false from here on, also when this throws
    }
    return runCounter_;
}

void StartGame(core::Game& game, RunCounterAdvance& advance,
               void (*reportCurrentFailure)() noexcept) {
    try {
        advance.Finish();
    } catch (...) {
        reportCurrentFailure();
    }
    game.SetRunCounter(advance.Finish());
    game.StartUpGame();
}

void StartGame(core::Game& game, settings::SettingsStore& settings,
               void (*reportCurrentFailure)() noexcept) {
    RunCounterAdvance advance(settings, game.RunCounter());
    StartGame(game, advance, reportCurrentFailure);
}

}  // namespace zenthoria::ui
