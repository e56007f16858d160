#pragma once

#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>

#include "settings/locked_folder.h"
#include "settings/registry_export_document.h"
#include "settings/settings_store.h"

namespace zenthoria::settings {

// An open key of the file store. It holds the lock on the key's folder from open to close and
// works on the copy of the file read at open; each write replaces the whole file atomically
// (through a symbolic link, the file it leads to, and the link stays).
class FileSettingsKey final : public SettingsKey {
  public:
    // `writable` is false for a file too large to have been read: writing would lose its content.
    FileSettingsKey(LockedFolder folder, std::string fileName, RegistryExportDocument document,
                    bool writable);
    // A key just created whose file is not written yet: its first write creates the file with
    // the values in it, or closing it creates the file empty. Every flush of a file to disk
    // counts on a first start, so a new key with values is written once, not twice.
    static std::unique_ptr<FileSettingsKey> Unwritten(LockedFolder folder, std::string fileName,
                                                      RegistryExportDocument document,
                                                      mode_t fileMode);
    ~FileSettingsKey() override;

    QueryResult Query(std::string_view valueName, std::size_t capacity) override;
    bool SetDword(std::string_view valueName, std::uint32_t value) override;
    // All values in one replace of the file: all of them are stored, or none.
    std::size_t SetDwords(std::span<const DwordValue> values) override;
    void Close() override;

  private:
    bool Write(const RegistryExportDocument& updated);

    std::optional<LockedFolder> folder_;  // empty once closed
    std::string fileName_;
    RegistryExportDocument document_;
    bool writable_;
    std::optional<mode_t> unwrittenFileMode_;  // set while the file of a new key is not written
};

}  // namespace zenthoria::settings
