#pragma once

#include <memory>

#include "settings/settings_store.h"

namespace zenthoria::settings {

// The store the game keeps its counters in on this platform: the current user's registry on
// Windows, a file in the user's configuration folder elsewhere.
std::unique_ptr<SettingsStore> OpenUserSettings();

}  // namespace zenthoria::settings
