#pragma once

#include <cstdint>
#include <exception>
#include <future>

#include "core/game.h"
#include "settings/settings_store.h"

namespace zenthoria::ui {

// Advancing the stored run counter, on a worker thread from the moment it is made: writing the
// counter waits on the disk (it is synced before and after it replaces the old file), and the
// window builds its controls meanwhile. The store is not touched by anything else until Finish.
class RunCounterAdvance {
  public:
    RunCounterAdvance(settings::SettingsStore& settings, std::int32_t runCounter);
    ~RunCounterAdvance();
    RunCounterAdvance(const RunCounterAdvance&) = delete;
    RunCounterAdvance& operator=(const RunCounterAdvance&) = delete;

    // Waits for it and returns the counter as far as it was read; throws what the store threw.
    std::int32_t Finish();

  private:
    std::int32_t runCounter_;
    std::future<void> advancing_;
};

// What the board window does as it is created, on every platform: advances the stored run
// counter into the game, then lays out and deals the first board. A counter that cannot be read
// or written goes to reportCurrentFailure, called inside the catch block; the player still gets a
// board, dealt from the counter as far as it was read.
void StartGame(core::Game& game, RunCounterAdvance& advance,
               void (*reportCurrentFailure)() noexcept);
void StartGame(core::Game& game, settings::SettingsStore& settings,
               void (*reportCurrentFailure)() noexcept);

}  // namespace zenthoria::ui
