#pragma once

#include <optional>
#include <string>

#include "settings/locked_folder.h"
#include "settings/registry_export_document.h"
#include "settings/settings_store.h"

namespace zenthoria::settings {

// An open key of the file store. It holds the lock on the key's folder from open to close and
// works on the copy of the file read at open; each SetDword replaces the whole file atomically
// (through a symbolic link, the file it leads to, and the link stays).
class FileSettingsKey final : public SettingsKey {
  public:
    // `writable` is false for a file too large to have been read: writing would lose its content.
    FileSettingsKey(LockedFolder folder, std::string fileName, RegistryExportDocument document,
                    bool writable);
    ~FileSettingsKey() override;

    QueryResult Query(std::string_view valueName, std::size_t capacity) override;
    bool SetDword(std::string_view valueName, std::uint32_t value) override;
    void Close() override;

  private:
    std::optional<LockedFolder> folder_;  // empty once closed
    std::string fileName_;
    RegistryExportDocument document_;
    bool writable_;
};

}  // namespace zenthoria::settings
