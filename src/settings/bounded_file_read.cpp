/*
 * Reads a regular file into memory piece by piece and gives up once the total would pass the
 * limit. The type is checked on the open descriptor, so the check and the reads concern the same
 * file, even if its name is reused meanwhile.
 */
#include "settings/bounded_file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace zenthoria::settings {
namespace {

BoundedRead ReadOpenFile(int fd, std::size_t limit) {
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        return {};
    }
    BoundedRead result;
    std::array<char, 8192> buffer{};
    for (;;) {
        const ssize_t count = read(fd, buffer.data(), buffer.size());
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return {};
        }
        if (count == 0) {
            result.outcome = BoundedRead::Outcome::kRead;
            return result;
        }
        // Tested before appending, so the content never outgrows the limit, and a file of exactly
        // that size still passes: with a limit of 10000, reads of 8192 and 1808 bytes are kept,
        // and one byte more gives kTooLarge.
        if (result.content.size() + static_cast<std::size_t>(count) > limit) {
            return {BoundedRead::Outcome::kTooLarge, {}};
        }
        result.content.append(buffer.data(), static_cast<std::size_t>(count));
    }
}

}  // namespace

BoundedRead ReadFileBounded(int folderFd, const std::string& name, std::size_t limit) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    const int fd = openat(folderFd, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        return {};
    }
    BoundedRead result = ReadOpenFile(fd, limit);
    close(fd);
    return result;
}

}  // namespace zenthoria::settings
