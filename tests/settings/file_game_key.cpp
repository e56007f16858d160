// The game key as the settings file of a temporary configuration folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "game_key_under_test.h"
#include "key_file_helpers.h"
#include "settings/file_settings_store.h"
#include "temporary_folder.h"

namespace zenthoria::settings::testing {
namespace {

using test_support::GameKeyFile;
using test_support::GameKeyText;
using test_support::PutGameKeyFile;
using test_support::ReadWholeFile;
using test_support::TemporaryFolder;

// Two digits and the terminating NUL fill the three characters: byte 0x0a gives "0a".
std::string HexByte(std::uint8_t byte) {
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned>(byte));
    return hex;
}

// The value's line in the file, in the three forms the file knows.
std::string ValueLine(const NamedValue& value) {
    const std::string name = "\"" + value.name + "\"=";
    if (value.type == kRegDword && value.data.size() == 4) {
        std::string digits;
        // The data is little-endian but the file writes the number itself, highest digits first,
        // so the bytes go out from last to first: fc ff ff ff becomes dword:fffffffc.
        for (auto byte = value.data.rbegin(); byte != value.data.rend(); ++byte) {
            digits += HexByte(*byte);
        }
        return name + "dword:" + digits;
    }
    // Only text that ends with its NUL fits the quoted form; the NUL itself is not written, as the
    // closing quote ends the text.
    if (value.type == kRegSz && !value.data.empty() && value.data.back() == 0) {
        return name + "\"" + std::string(value.data.begin(), value.data.end() - 1) + "\"";
    }
    if (value.type == kRegBinary) {
        std::string bytes;
        for (const std::uint8_t byte : value.data) {
            // The comma goes in front of each byte after the first: 01 02 gives hex:01,02, and
            // empty data gives hex: alone.
            bytes += (bytes.empty() ? "" : ",") + HexByte(byte);
        }
        return name + "hex:" + bytes;
    }
    // A DWORD of two bytes also ends up here, so a case that a settings file cannot express stops
    // with an error.
    throw std::invalid_argument("the settings file has no form for value \"" + value.name +
                                "\" of type " + std::to_string(value.type));
}

// No key gives no text at all, while a key without values gives a text built from no lines; the
// two stay distinct.
std::optional<std::string> FileText(const KeyContents& contents) {
    if (!contents) {
        return std::nullopt;
    }
    std::vector<std::string> lines;
    for (const NamedValue& value : *contents) {
        lines.push_back(ValueLine(value));
    }
    return GameKeyText(lines);
}

class FileGameKey final : public GameKeyUnderTest {
  public:
    SettingsStore& Store() override { return store_; }

    void Put(const KeyContents& contents) override {
        PutGameKeyFile(config_.Path(), FileText(contents));
    }

    void ExpectHolds(const KeyContents& expected) override {
        EXPECT_EQ(ReadWholeFile(GameKeyFile(config_.Path())), FileText(expected));
    }

  private:
    // Stands before store_ because members are initialised in this order and the store needs the
    // folder's path.
    TemporaryFolder config_;
    FileSettingsStore store_{config_.Path()};
};

}  // namespace

std::unique_ptr<GameKeyUnderTest> MakeGameKeyUnderTest() {
    return std::make_unique<FileGameKey>();
}

}  // namespace zenthoria::settings::testing
