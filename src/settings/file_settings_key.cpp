#include "settings/file_settings_key.h"

#include <fcntl.h>
#include <sys/stat.h>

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
    if (result.size > capacity) {
        result.status = QueryStatus::kMoreData;
        return result;
    }
    result.status = QueryStatus::kOk;
    result.data = std::move(value->data);
    return result;
}

bool FileSettingsKey::SetDword(std::string_view valueName, std::uint32_t value) {
    if (!folder_ || !writable_) {
        return false;
    }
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
    RegistryExportDocument updated = document_;
    updated.SetDword(valueName, value);
    if (!ReplaceFileAtomically(target->FolderDescriptor(), target->Name(), updated.Text(),
                               current.st_mode & 07777U)) {
        return false;
    }
    document_ = std::move(updated);
    return true;
}

void FileSettingsKey::Close() {
    folder_.reset();
}

}  // namespace zenthoria::settings
