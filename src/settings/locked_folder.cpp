/*
 * Opens a folder, waits for an exclusive flock() on it, and passes the descriptor on by move, so
 * that one object at a time is left to close it.
 */
#include "settings/locked_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace zenthoria::settings {

std::optional<LockedFolder> LockedFolder::Lock(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    // The object owns the descriptor from here on, so a failed flock() still closes it on return.
    LockedFolder folder(fd);
    int result = 0;
    // A signal that interrupts the wait only restarts it.
    do {
        result = flock(fd, LOCK_EX);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        return std::nullopt;
    }
    return folder;
}

LockedFolder::LockedFolder(LockedFolder&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

LockedFolder& LockedFolder::operator=(LockedFolder&& other) noexcept {
    if (this != &other) {
        Unlock();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

LockedFolder::~LockedFolder() {
    Unlock();
}

void LockedFolder::Unlock() {
    // Closing the only descriptor of the open folder releases its flock.
    if (fd_ >= 0) {
        close(fd_);
        fd_ = -1;
    }
}

}  // namespace zenthoria::settings
