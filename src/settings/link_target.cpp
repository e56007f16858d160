/*
 * Follows a chain of symbolic links by hand, one link per round, until it reaches a name that is
 * no link or does not exist. The result is a folder descriptor plus a name inside that folder,
 * rather than a path, so a caller can work beside the final file and rename over it.
 */
#include "settings/link_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>
#include <vector>

namespace zenthoria::settings {
namespace {

// As many links as the kernel follows in one path lookup before it reports a loop.
constexpr int kMaxLinksFollowed = 40;

std::optional<std::string> ReadLink(int folderFd, const std::string& name) {
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t length = readlinkat(folderFd, name.c_str(), buffer.data(), buffer.size());
        if (length < 0) {
            return std::nullopt;
        }
        // readlinkat() cuts a long target without reporting it, so a completely filled buffer
        // counts as cut: 256 bytes in a buffer of 256 lead to another try with 512.
        if (static_cast<std::size_t>(length) < buffer.size()) {
            return std::string(buffer.data(), static_cast<std::size_t>(length));
        }
        buffer.resize(buffer.size() * 2);  // possibly cut short: try again with more room
    }
}

bool NamesAFile(const std::string& name) {
    return !name.empty() && name != "." && name != "..";
}

}  // namespace

// The moved-from object is left with -1, so that only one destructor closes the owned descriptor.
// The other descriptor is borrowed from Follow's caller and just copied.
LinkTarget::LinkTarget(LinkTarget&& other) noexcept
    : folderFd_(other.folderFd_),
      ownedFolderFd_(std::exchange(other.ownedFolderFd_, -1)),
      name_(std::move(other.name_)),
      wentThroughLink_(other.wentThroughLink_) {}

LinkTarget::~LinkTarget() {
    if (ownedFolderFd_ >= 0) {
        close(ownedFolderFd_);
    }
}

std::optional<LinkTarget> LinkTarget::Follow(int folderFd, const std::string& name) {
    LinkTarget target(folderFd, name);
    for (int followed = 0;; ++followed) {
        struct stat status {};
        if (fstatat(target.FolderDescriptor(), target.name_.c_str(), &status,
                    AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT) {
                return target;
            }
            return std::nullopt;
        }
        if (!S_ISLNK(status.st_mode)) {
            return target;
        }
        // Reached only when the current name is yet another link: a chain of 40 links ending in a
        // file is accepted, a 41st link is not.
        if (followed == kMaxLinksFollowed) {
            return std::nullopt;
        }
        const std::optional<std::string> link = ReadLink(target.FolderDescriptor(), target.name_);
        if (!link) {
            return std::nullopt;
        }
        // A target of ../b/B.reg splits into folder ../b and name B.reg; without a slash the
        // folder stays the same. A target ending in a slash leaves an empty name and is refused.
        const std::size_t slash = link->rfind('/');
        std::string nextName = slash == std::string::npos ? *link : link->substr(slash + 1);
        if (!NamesAFile(nextName)) {
            return std::nullopt;
        }
        if (slash != std::string::npos) {
            // A relative link is relative to the folder holding it; openat() takes an
            // absolute one as it is.
            const std::string folder = slash == 0 ? "/" : link->substr(0, slash);
            const int nextFolderFd = openat(target.FolderDescriptor(), folder.c_str(),
                                            O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (nextFolderFd < 0) {
                return std::nullopt;
            }
            // Closed only after openat() has succeeded, because a relative folder is resolved
            // against the descriptor of the previous round.
            if (target.ownedFolderFd_ >= 0) {
                close(target.ownedFolderFd_);
            }
            target.ownedFolderFd_ = nextFolderFd;
        }
        target.name_ = std::move(nextName);
        target.wentThroughLink_ = true;
    }
}

}  // namespace zenthoria::settings
