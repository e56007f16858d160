/*
 * Saves a picture by trying img1.jpg, img2.jpg and so on until a name can be created. Each
 * candidate is looked up first, then created exclusively, written and closed; losing the name in
 * between moves the search to the next number. A failed create, write or close ends in a
 * PictureSaveError built from the errno value, which each step must keep before another call can
 * change it.
 */
#include "ui/common/picture_file_saver.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace zenthoria::ui {
namespace {

namespace fs = std::filesystem;

// The system's text for an error, without trailing blanks, line breaks or full stops.
std::string SystemText(int error) {
    std::string text = std::strerror(error);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n' || text.back() == '\r' ||
                             text.back() == '\t' || text.back() == '.')) {
        text.pop_back();
    }
    return text;
}

[[noreturn]] void Fail(std::string_view what, const fs::path& path, int error) {
    throw PictureSaveError(std::string(what) + " \"" + path.string() + "\". " + SystemText(error));
}

[[noreturn]] void FailToCreate(const fs::path& path, int error) {
    Fail("Cannot create file", path, error);
}

bool IsFolder(const fs::path& path) {
    // stat follows links, so a link to a folder counts as a folder.
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool NameTaken(const fs::path& path) {
    struct stat status {};
    // lstat looks at the link itself, so a link to nothing still takes the name. A failed look-up,
    // as in a missing folder, reads as free; the open that follows then reports the cause instead
    // of the search running on.
    return ::lstat(path.c_str(), &status) == 0;
}

// Writes everything or reports the error; a short write is carried on from where it stopped.
int WriteAll(int fd, std::span<const std::byte> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            // Interrupted before any byte was written, so the same span is tried again.
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return 0;
}

fs::path NameFor(const fs::path& folder, std::uint64_t number) {
    return folder / ("img" + std::to_string(number) + ".jpg");
}

}  // namespace

fs::path SavePictureUnderFirstFreeName(const fs::path& folder, std::span<const std::byte> bytes) {
    const fs::path absoluteFolder = fs::absolute(folder);
    for (std::uint64_t number = 1;; ++number) {
        const fs::path path = NameFor(absoluteFolder, number);
        // Must come before NameTaken, which is true for folders too and would skip them.
        if (IsFolder(path)) {
            FailToCreate(path, EISDIR);
        }
        if (NameTaken(path)) {
            continue;
        }
        const int fd =
            ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            // Saved at once, since the stat call in IsFolder may overwrite errno.
            const int error = errno;
            if (error == EEXIST && !IsFolder(path)) {
                continue;  // taken a moment ago, by another copy of the game
            }
            // A folder that appeared after the first check gives the same "Is a directory" message
            // as one found by it.
            FailToCreate(path, error == EEXIST ? EISDIR : error);
        }
        int error = WriteAll(fd, bytes);
        // close can report a write error that was held back; an earlier error from WriteAll takes
        // precedence.
        if (::close(fd) != 0 && error == 0) {
            error = errno;
        }
        if (error != 0) {
            ::unlink(path.c_str());
            Fail("Cannot write file", path, error);
        }
        return path;
    }
}

}  // namespace zenthoria::ui
