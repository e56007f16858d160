#include "settings/atomic_file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace zenthoria::settings {
namespace {

// Hidden, and distinct per key file, so that stale ones can be recognised.
std::string TemporaryPrefix(const std::string& name) {
    return "." + name + ".tmp-";
}

bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Opens a fresh temporary file; the pid and a counter keep names apart, O_EXCL guarantees it.
int CreateTemporaryFile(int folderFd, const std::string& name, std::string& temporaryName) {
    static std::atomic<unsigned> attempt = 0;
    for (int tries = 0; tries < 100; ++tries) {
        temporaryName =
            TemporaryPrefix(name) + std::to_string(getpid()) + "-" + std::to_string(++attempt);
        const int fd = openat(folderFd, temporaryName.c_str(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

bool FillAndFlush(int fd, std::string_view content, mode_t mode) {
    return WriteAll(fd, content) && fchmod(fd, mode) == 0 && fsync(fd) == 0;
}

}  // namespace

bool ReplaceFileAtomically(int folderFd, const std::string& name, std::string_view content,
                           mode_t mode) {
    std::string temporaryName;
    const int fd = CreateTemporaryFile(folderFd, name, temporaryName);
    if (fd < 0) {
        return false;
    }
    const bool filled = FillAndFlush(fd, content, mode);
    const bool closed = close(fd) == 0;
    if (!filled || !closed ||
        renameat(folderFd, temporaryName.c_str(), folderFd, name.c_str()) != 0) {
        unlinkat(folderFd, temporaryName.c_str(), 0);
        return false;
    }
    // The new file is in place; should this flush fail, a power cut could still bring back the
    // old file, which is as much as can be done.
    fsync(folderFd);
    return true;
}

void RemoveStaleTemporaryFiles(int folderFd, const std::string& name) {
    // fdopendir() takes over the descriptor it is given, so it gets its own.
    const int listingFd = openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listingFd < 0) {
        return;
    }
    DIR* listing = fdopendir(listingFd);
    if (listing == nullptr) {
        close(listingFd);
        return;
    }
    const std::string prefix = TemporaryPrefix(name);
    while (const dirent* entry = readdir(listing)) {
        const std::string_view entryName(entry->d_name);
        if (entryName.substr(0, prefix.size()) == prefix) {
            unlinkat(folderFd, entry->d_name, 0);
        }
    }
    closedir(listing);
}

}  // namespace zenthoria::settings
