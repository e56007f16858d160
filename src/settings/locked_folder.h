#pragma once

#include <optional>
#include <string>

namespace zenthoria::settings {

// An open folder that this process holds an exclusive flock() on until it is destroyed.
//
// The lock is taken on the folder rather than on the settings file because every write renames
// a new file over the old one: a lock on the file would stay with the replaced inode, while the
// folder stays the same, and no extra lock file is left lying around.
class LockedFolder {
  public:
    // Waits for the lock; nullopt when the folder cannot be opened or locked.
    static std::optional<LockedFolder> Lock(const std::string& path);

    LockedFolder(LockedFolder&& other) noexcept;
    LockedFolder& operator=(LockedFolder&& other) noexcept;
    LockedFolder(const LockedFolder&) = delete;
    LockedFolder& operator=(const LockedFolder&) = delete;
    ~LockedFolder();

    // For the *at() calls on entries of the folder.
    int Descriptor() const { return fd_; }

    // Releases the lock; later calls do nothing.
    void Unlock();

  private:
    explicit LockedFolder(int fd) : fd_(fd) {}

    int fd_ = -1;
};

}  // namespace zenthoria::settings
