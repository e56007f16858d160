/*
 * Turns a backslash-separated key path into a folder, a file name and a section name, working on
 * the text alone without touching the disk.
 */
#include "settings/key_file_location.h"

#include <algorithm>
#include <vector>

#include "settings/registry_names.h"

namespace zenthoria::settings {
namespace {

constexpr std::string_view kRootKey = "SOFTWARE";
constexpr std::string_view kUserHive = "HKEY_CURRENT_USER\\";
constexpr std::string_view kKeyFileExtension = ".reg";

// The parts are views into the caller's text. Empty parts are kept, so a doubled or trailing
// backslash yields an empty part, which LocateKeyFile refuses.
std::vector<std::string_view> SplitKeyPath(std::string_view keyPath) {
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t separator = keyPath.find('\\');
        parts.push_back(keyPath.substr(0, separator));
        if (separator == std::string_view::npos) {
            return parts;
        }
        keyPath.remove_prefix(separator + 1);
    }
}

// Two dots would climb out of the folder, a slash would add a level, and a NUL would cut the name
// short in system calls. The explicit length 2 keeps that NUL in the search set.
bool IsUsableAsFileName(std::string_view part) {
    return !part.empty() && part != "." && part != ".." &&
           part.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

}  // namespace

std::optional<KeyFileLocation> LocateKeyFile(std::string_view configDir, std::string_view keyPath) {
    if (configDir.empty() || configDir.front() != '/') {
        return std::nullopt;
    }
    const std::vector<std::string_view> parts = SplitKeyPath(keyPath);
    if (parts.size() < 2 || !EqualsIgnoringCase(parts.front(), kRootKey) ||
        !std::all_of(parts.begin() + 1, parts.end(), IsUsableAsFileName)) {
        return std::nullopt;
    }
    KeyFileLocation location;
    location.folder = std::string(configDir);
    // Skips the root and stops before the last part: SOFTWARE\A\B\C adds /A/B here and leaves C
    // for the file name, while SOFTWARE\A adds nothing.
    for (std::size_t i = 1; i + 1 < parts.size(); ++i) {
        location.folder += '/';
        location.folder += parts[i];
    }
    location.fileName = std::string(parts.back()) + std::string(kKeyFileExtension);
    location.keyName = std::string(kUserHive) + std::string(keyPath);
    return location;
}

}  // namespace zenthoria::settings
