/*
 * Builds the path and the text of the game key's file and moves whole files to and from disk.
 * Tests compare these texts exactly, so both directions use binary mode, which leaves line ends
 * alone.
 */
#include "key_file_helpers.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace zenthoria::test_support {

std::string GameKeyFolder(const std::string& configDir) {
    return configDir + "/KORBELIN";
}

std::string GameKeyFile(const std::string& configDir) {
    return GameKeyFolder(configDir) + "/ZENTHORIA.reg";
}

// Each value line gets its own line end, the last one included; an empty list gives just the
// header and the key's name.
std::string GameKeyText(const std::vector<std::string>& valueLines) {
    std::string text =
        "Windows Registry Editor Version "
        "5.00\n\n[HKEY_CURRENT_USER\\SOFTWARE\\KORBELIN\\ZENTHORIA]\n";
    for (const std::string& line : valueLines) {
        text += line + "\n";
    }
    return text;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void WriteWholeFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

void PutGameKeyFile(const std::string& configDir, const std::optional<std::string>& content) {
    if (!content) {
        // Removing a file that is not there is no error, so this also works in a fresh folder.
        std::filesystem::remove(GameKeyFile(configDir));
        return;
    }
    std::filesystem::create_directories(GameKeyFolder(configDir));
    WriteWholeFile(GameKeyFile(configDir), *content);
}

}  // namespace zenthoria::test_support
