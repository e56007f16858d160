#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zenthoria::test_support {

// The game key's file below a configuration folder.
std::string GameKeyFolder(const std::string& configDir);
std::string GameKeyFile(const std::string& configDir);

// A well-formed file of the game key holding these value lines.
std::string GameKeyText(const std::vector<std::string>& valueLines);

// Whole files; nullopt when the file cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& content);

// Writes the game key's file (making its folder) or, for nullopt, makes sure there is none.
void PutGameKeyFile(const std::string& configDir, const std::optional<std::string>& content);

}  // namespace zenthoria::test_support
