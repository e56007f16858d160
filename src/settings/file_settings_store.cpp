#include "settings/file_settings_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <utility>

#include "settings/atomic_file_replace.h"
#include "settings/bounded_file_read.h"
#include "settings/file_settings_key.h"
#include "settings/key_file_location.h"
#include "settings/locked_folder.h"
#include "settings/registry_export_document.h"

namespace zenthoria::settings {
namespace {

// New folders and files hold one user's settings and are private to that user.
constexpr mode_t kNewFolderMode = 0700;
constexpr mode_t kNewFileMode = 0600;

// Checked for the effective user, who is the one doing the reads and writes.
bool HasFullAccess(int folderFd, const std::string& fileName) {
    return faccessat(folderFd, fileName.c_str(), R_OK | W_OK, AT_EACCESS) == 0 &&
           faccessat(folderFd, ".", W_OK | X_OK, AT_EACCESS) == 0;
}

// Like creating every missing key along a registry path. Failures show when the folder is opened.
void MakeFolders(const std::string& path) {
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        mkdir(path.substr(0, slash).c_str(), kNewFolderMode);
    }
    mkdir(path.c_str(), kNewFolderMode);
}

// Takes the key's lock and clears what an interrupted write left behind.
std::optional<LockedFolder> LockKeyFolder(const KeyFileLocation& location) {
    std::optional<LockedFolder> folder = LockedFolder::Lock(location.folder);
    if (folder) {
        RemoveStaleTemporaryFiles(folder->Descriptor(), location.fileName);
    }
    return folder;
}

std::unique_ptr<SettingsKey> OpenExistingKey(LockedFolder folder, KeyFileLocation location) {
    if (!HasFullAccess(folder.Descriptor(), location.fileName)) {
        return nullptr;
    }
    BoundedRead read =
        ReadFileBounded(folder.Descriptor(), location.fileName, FileSettingsStore::kMaxFileSize);
    if (read.outcome == BoundedRead::Outcome::kFailed) {
        return nullptr;
    }
    const bool writable = read.outcome == BoundedRead::Outcome::kRead;
    RegistryExportDocument document(read.content, std::move(location.keyName));
    return std::make_unique<FileSettingsKey>(std::move(folder), std::move(location.fileName),
                                             std::move(document), writable);
}

bool FileExists(int folderFd, const std::string& fileName) {
    struct stat status {};
    return fstatat(folderFd, fileName.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 ||
           errno != ENOENT;
}

}  // namespace

FileSettingsStore::FileSettingsStore(std::string configDir) : configDir_(std::move(configDir)) {}

std::unique_ptr<SettingsKey> FileSettingsStore::OpenKey(std::string_view keyPath) {
    std::optional<KeyFileLocation> location = LocateKeyFile(configDir_, keyPath);
    if (!location) {
        return nullptr;
    }
    std::optional<LockedFolder> folder = LockKeyFolder(*location);
    if (!folder) {
        return nullptr;
    }
    return OpenExistingKey(std::move(*folder), std::move(*location));
}

std::unique_ptr<SettingsKey> FileSettingsStore::CreateKey(std::string_view keyPath) {
    std::optional<KeyFileLocation> location = LocateKeyFile(configDir_, keyPath);
    if (!location) {
        return nullptr;
    }
    MakeFolders(location->folder);
    std::optional<LockedFolder> folder = LockKeyFolder(*location);
    if (!folder) {
        return nullptr;
    }
    // An existing file is opened as it is, whatever it holds, as the registry does with a key.
    if (FileExists(folder->Descriptor(), location->fileName)) {
        return OpenExistingKey(std::move(*folder), std::move(*location));
    }
    // A folder that takes no new file would make the key's first write fail.
    if (faccessat(folder->Descriptor(), ".", W_OK | X_OK, AT_EACCESS) != 0) {
        return nullptr;
    }
    RegistryExportDocument document(RegistryExportDocument::NewKeyText(location->keyName),
                                    location->keyName);
    return FileSettingsKey::Unwritten(std::move(*folder), std::move(location->fileName),
                                      std::move(document), kNewFileMode);
}

}  // namespace zenthoria::settings
