/*
 * Chooses the settings store at compile time; outside Windows each call resolves the folder from
 * the environment anew and may pass an empty one.
 */
#include "settings/user_settings.h"

#ifdef _WIN32
#include "settings/registry_settings_store.h"
#else
#include "settings/file_settings_store.h"
#include "settings/user_config_dir.h"
#endif

namespace zenthoria::settings {

std::unique_ptr<SettingsStore> OpenUserSettings() {
#ifdef _WIN32
    return std::make_unique<RegistrySettingsStore>();
#else
    return std::make_unique<FileSettingsStore>(UserConfigDirFromEnvironment());
#endif
}

}  // namespace zenthoria::settings
