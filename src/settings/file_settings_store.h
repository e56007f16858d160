#pragma once

#include <cstddef>
#include <string>

#include "settings/settings_store.h"

namespace zenthoria::settings {

// Settings where there is no registry: each key is one file in the style of a registry export
// (see RegistryExportDocument) below a configuration folder, "SOFTWARE\\A\\B" being
// <configDir>/A/B.reg. The key exists when its file does; it opens only when the file can be read
// and written and its folder written, since every write replaces the file.
class FileSettingsStore final : public SettingsStore {
  public:
    // Files larger than this are no settings file of ours: they read as holding no values and
    // take no writes, so nothing in them is lost.
    static constexpr std::size_t kMaxFileSize = std::size_t{1} << 20;

    // configDir: absolute path of the configuration folder; when empty (no usable folder), every
    // open fails.
    explicit FileSettingsStore(std::string configDir);

    std::unique_ptr<SettingsKey> OpenKey(std::string_view keyPath) override;
    std::unique_ptr<SettingsKey> CreateKey(std::string_view keyPath) override;

  private:
    std::string configDir_;
};

}  // namespace zenthoria::settings
