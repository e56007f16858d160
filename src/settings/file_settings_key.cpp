/*
 * Answers queries from a document in memory and turns each change into a replacement of the key's
 * file. SetDword goes through SetDwords, which edits a copy and adopts it only after Write has
 * succeeded, so a failed write leaves later queries with the old values. The folder member doubles
 * as the open flag: once Close has emptied it, setters store nothing and queries return a default
 * result.
 */
#include "settings/file_settings_key.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <array>
#include <utility>

#include "settings/atomic_file_replace.h"
#include "settings/link_target.h"

namespace zenthoria::settings {

FileSettingsKey::FileSettingsKey(LockedFolder folder, std::string fileName,
                                 RegistryExportDocument document, bool writable)
    : folder_(std::move(folder)),
      fileName_(std::move(fileName)),
      document_(std::move(document)),
      writable_(writable) {}

FileSettingsKey::~FileSettingsKey() {
    Close();
}

QueryResult FileSettingsKey::Query(std::string_view valueName, std::size_t capacity) {
    QueryResult result;
    if (!folder_) {
        return result;
    }
    std::optional<StoredValue> value = document_.Find(valueName);
    if (!value) {
        result.status = QueryStatus::kNotFound;
        return result;
    }
    result.type = value->type;
    result.size = value->data.size();
    // Type and size are already filled in, so the caller learns how much room to offer: a 4-byte
    // value with capacity 2 gives kMoreData and size 4, without the data.
    if (result.size > capacity) {
        result.status = QueryStatus::kMoreData;
        return result;
    }
    result.status = QueryStatus::kOk;
    result.data = std::move(value->data);
    return result;
}

std::unique_ptr<FileSettingsKey> FileSettingsKey::Unwritten(LockedFolder folder,
                                                            std::string fileName,
                                                            RegistryExportDocument document,
                                                            mode_t fileMode) {
    auto key = std::make_unique<FileSettingsKey>(std::move(folder), std::move(fileName),
                                                 std::move(document), true);
    key->unwrittenFileMode_ = fileMode;
    return key;
}

bool FileSettingsKey::SetDword(std::string_view valueName, std::uint32_t value) {
    const std::array<DwordValue, 1> values{DwordValue{valueName, value}};
    return SetDwords(values) == values.size();
}

// Returns the full count or 0, never a number between. An empty span still goes through Write and
// returns 0.
std::size_t FileSettingsKey::SetDwords(std::span<const DwordValue> values) {
    if (!folder_ || !writable_) {
        return 0;
    }
    RegistryExportDocument updated = document_;
    for (const DwordValue& value : values) {
        updated.SetDword(value.name, value.value);
    }
    if (!Write(updated)) {
        return 0;
    }
    document_ = std::move(updated);
    return values.size();
}

bool FileSettingsKey::Write(const RegistryExportDocument& updated) {
    if (unwrittenFileMode_) {
        // The folder's lock has been held since the key was found missing.
        if (!ReplaceFileAtomically(folder_->Descriptor(), fileName_, updated.Text(),
                                   *unwrittenFileMode_)) {
            return false;
        }
        // Cleared only after success, so that after a failed first write the next set, or Close,
        // tries again to create the file.
        unwrittenFileMode_.reset();
        return true;
    }
    // Followed anew for each write, because a rename over the link's own name would replace the
    // link with a plain file. Follow also accepts a missing target, hence the separate check
    // below.
    const std::optional<LinkTarget> target = LinkTarget::Follow(folder_->Descriptor(), fileName_);
    if (!target) {
        return false;
    }
    // Like a registry key deleted while open, a file removed meanwhile takes no more writes.
    struct stat current {};
    if (fstatat(target->FolderDescriptor(), target->Name().c_str(), &current,
                AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(current.st_mode)) {
        return false;
    }
    if (target->WentThroughLink()) {
        // Opening the key cleaned only the link's own folder.
        RemoveStaleTemporaryFiles(target->FolderDescriptor(), target->Name());
    }
    // The mask drops the file type and keeps the permission bits, so the new file gets the mode of
    // the one it replaces: 0100640 becomes 0640.
    return ReplaceFileAtomically(target->FolderDescriptor(), target->Name(), updated.Text(),
                                 current.st_mode & 07777U);
}

void FileSettingsKey::Close() {
    if (folder_ && unwrittenFileMode_) {
        // A key created and closed without values still exists afterwards, as in the registry.
        Write(document_);
    }
    // Comes last, since the write above needs the folder's descriptor and lock. A second Close,
    // such as the destructor's, then finds nothing to do.
    folder_.reset();
}

}  // namespace zenthoria::settings
