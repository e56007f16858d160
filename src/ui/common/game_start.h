#pragma once

#include "core/game.h"
#include "settings/settings_store.h"

namespace zenthoria::ui {

// What the board window does as it is created, once its controls and its timer exist, on every
// platform: advances the stored run counter into the game, then lays out and deals the first
// board. A counter that cannot be read or written goes to reportCurrentFailure, called inside the
// catch block; the player still gets a board, dealt from the counter as far as it was read.
void StartGame(core::Game& game, settings::SettingsStore& settings,
               void (*reportCurrentFailure)() noexcept);

}  // namespace zenthoria::ui
