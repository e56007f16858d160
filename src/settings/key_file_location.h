#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zenthoria::settings {

// Where the file store keeps one key.
struct KeyFileLocation {
    std::string folder;    // absolute path of the folder holding the key's file
    std::string fileName;  // the key's file inside that folder
    std::string keyName;   // the key's full name for the file's section line
};

// "SOFTWARE\\A\\B" lives in <configDir>/A/B.reg: the SOFTWARE root is the configuration folder
// itself, and each further key but the last is a folder. nullopt when configDir is not absolute
// or the path does not name a key below SOFTWARE that can be a file name.
std::optional<KeyFileLocation> LocateKeyFile(std::string_view configDir, std::string_view keyPath);

}  // namespace zenthoria::settings
