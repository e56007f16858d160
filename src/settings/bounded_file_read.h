#pragma once

#include <cstddef>
#include <string>

namespace zenthoria::settings {

struct BoundedRead {
    enum class Outcome {
        kRead,      // content holds the whole file
        kTooLarge,  // the file is larger than the limit; content is empty
        kFailed,    // missing, not a regular file, or unreadable
    };
    Outcome outcome = Outcome::kFailed;
    std::string content;
};

// Reads the regular file `name` inside the open folder `folderFd`, but never more than `limit`
// bytes, so that a stray huge file cannot exhaust memory. Other kinds of file (a FIFO, a device)
// fail without blocking.
BoundedRead ReadFileBounded(int folderFd, const std::string& name, std::size_t limit);

}  // namespace zenthoria::settings
