#pragma once

#include <cstdint>
#include <string_view>

#include "settings/settings_store.h"

namespace zenthoria::settings {

// The game's key and its two values.
inline constexpr std::string_view kGameKeyPath = "SOFTWARE\\KORBELIN\\ZENTHORIA";
inline constexpr std::string_view kRunCounterName = "Set";
inline constexpr std::string_view kPicCounterName = "Pic";

// At start-up: advances the stored run counter into setCounter (1 after 100), or creates the key
// with "Set" = 1 and "Pic" = 0 when it cannot be opened. Throws SettingsError; setCounter is
// changed only at the points where the stored value is known.
void StartRunCounter(SettingsStore& store, std::int32_t& setCounter);

// At exit: stores setCounter as it is, even above 100 (the next start folds it).
// Throws SettingsError.
void SaveRunCounter(SettingsStore& store, std::int32_t setCounter);

// At each showing of the reward window: advances "Pic" (16 is followed by 1), stores it and
// returns the picture number. Throws SettingsError.
std::int32_t AdvancePicCounter(SettingsStore& store);

}  // namespace zenthoria::settings
