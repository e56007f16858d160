/*
 * Creates a uniquely named folder in the system's temporary directory and, on destruction,
 * restores owner access throughout the tree before deleting it.
 */
#include "temporary_folder.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

namespace zenthoria::test_support {
namespace {

// Gives folders back the permissions that removing their entries needs.
void MakeRemovable(const std::filesystem::path& folder) {
    chmod(folder.c_str(), 0700);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        // is_directory follows links, so links are ruled out: descending into one would change
        // permissions outside this folder.
        if (entry.is_directory(error) && !entry.is_symlink(error)) {
            MakeRemovable(entry.path());
        }
    }
}

}  // namespace

TemporaryFolder::TemporaryFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "zenthoria-test-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    // mkdtemp replaces the X's in place, so it needs a writable buffer with a terminating null.
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    path_ = buffer.data();
}

TemporaryFolder::~TemporaryFolder() {
    MakeRemovable(path_);
    std::error_code error;
    std::filesystem::remove_all(path_, error);
}

}  // namespace zenthoria::test_support
