#pragma once

#ifdef _WIN32

#include "settings/settings_store.h"

namespace zenthoria::settings {

// The Windows registry below HKEY_CURRENT_USER, keys opened with KEY_ALL_ACCESS.
class RegistrySettingsStore final : public SettingsStore {
  public:
    std::unique_ptr<SettingsKey> OpenKey(std::string_view keyPath) override;
    std::unique_ptr<SettingsKey> CreateKey(std::string_view keyPath) override;
};

}  // namespace zenthoria::settings

#endif  // _WIN32
