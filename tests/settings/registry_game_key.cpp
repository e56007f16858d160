// The game key in the current user's registry, set up and read back with the registry calls
// themselves rather than through the store under test.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "game_key_under_test.h"
#include "settings/registry_settings_store.h"
#include "settings/run_counters.h"

namespace zenthoria::settings::testing {
namespace {

// The registry calls take text that ends with a NUL, which c_str() of this string supplies.
const std::string kKeyPath(kGameKeyPath);

// Throws, so that a case stops when its key could not be set up or read.
void Require(LONG status, const char* what) {
    if (status != ERROR_SUCCESS) {
        throw std::runtime_error(std::string(what) + " failed with error " +
                                 std::to_string(status));
    }
}

// The game creates no subkeys, but a stray one must not keep the key alive between cases.
void DeleteGameKey() {
    // The results of both deletions are ignored because they also fail when there is no key. What
    // decides is whether the key can still be opened afterwards.
    RegDeleteTreeA(HKEY_CURRENT_USER, kKeyPath.c_str());
    RegDeleteKeyA(HKEY_CURRENT_USER, kKeyPath.c_str());
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kKeyPath.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS) {
        RegCloseKey(key);
        throw std::runtime_error("the game key cannot be deleted");
    }
}

// Holds an open key and closes it however the scope ends.
class OpenedKey {
  public:
    OpenedKey() = default;
    // A copy would close the same handle a second time.
    OpenedKey(const OpenedKey&) = delete;
    OpenedKey& operator=(const OpenedKey&) = delete;
    ~OpenedKey() {
        if (key != nullptr) {
            RegCloseKey(key);
        }
    }
    HKEY key = nullptr;
};

KeyContents ReadGameKey() {
    OpenedKey opened;
    // A key that does not open is reported as no key at all, unlike a key without values, which
    // gives an empty list.
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kKeyPath.c_str(), 0, KEY_READ, &opened.key) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    DWORD longestName = 0;
    DWORD longestData = 0;
    Require(RegQueryInfoKeyA(opened.key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                             nullptr, &longestName, &longestData, nullptr, nullptr),
            "RegQueryInfoKeyA");
    std::vector<NamedValue> values;
    for (DWORD index = 0;; ++index) {
        // RegQueryInfoKeyA counts the longest name without its NUL, but RegEnumValueA needs room
        // for it, hence the extra character.
        std::string name(longestName + 1, '\0');
        std::vector<std::uint8_t> data(longestData);
        // Both sizes go in as the room available and come back as the length used, so they are set
        // anew for each value; a short value would otherwise leave too little room for the next.
        DWORD nameSize = longestName + 1;
        DWORD dataSize = longestData;
        DWORD type = REG_NONE;
        const LONG status = RegEnumValueA(opened.key, index, name.data(), &nameSize, nullptr, &type,
                                          data.data(), &dataSize);
        // The only regular way out of the loop; another failure throws, so a partly read key is
        // never compared.
        if (status == ERROR_NO_MORE_ITEMS) {
            break;
        }
        Require(status, "RegEnumValueA");
        name.resize(nameSize);
        data.resize(dataSize);
        values.push_back({name, type, data});
    }
    return values;
}

// The registry keeps values in an order of its own.
KeyContents SortedByName(KeyContents contents) {
    // Without a key there is nothing to sort, and nullopt is passed on unchanged.
    if (contents) {
        std::sort(contents->begin(), contents->end(),
                  [](const NamedValue& a, const NamedValue& b) { return a.name < b.name; });
    }
    return contents;
}

class RegistryGameKey final : public GameKeyUnderTest {
  public:
    // The registry outlives the test program, so a key left behind by an interrupted run must go
    // before the case starts.
    RegistryGameKey() { DeleteGameKey(); }
    ~RegistryGameKey() override {
        // Destructors are noexcept by default, so an exception leaving this one would end the
        // whole program; it becomes a test failure instead.
        try {
            DeleteGameKey();
        } catch (const std::runtime_error& error) {
            ADD_FAILURE() << error.what();
        }
    }

    SettingsStore& Store() override { return store_; }

    void Put(const KeyContents& contents) override {
        // Deleting first keeps values of an earlier layout from mixing with the new ones, and for
        // nullopt it is all there is to do.
        DeleteGameKey();
        if (!contents) {
            return;
        }
        OpenedKey opened;
        Require(
            RegCreateKeyExA(HKEY_CURRENT_USER, kKeyPath.c_str(), 0, nullptr,
                            REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &opened.key, nullptr),
            "RegCreateKeyExA");
        for (const NamedValue& value : *contents) {
            // Type and bytes are passed on as they stand, so types for which the settings file has
            // no form can be laid out here.
            Require(RegSetValueExA(opened.key, value.name.c_str(), 0, value.type, value.data.data(),
                                   static_cast<DWORD>(value.data.size())),
                    "RegSetValueExA");
        }
    }

    void ExpectHolds(const KeyContents& expected) override {
        // Both sides are sorted, so only names, types and bytes count and not their order.
        EXPECT_EQ(SortedByName(ReadGameKey()), SortedByName(expected));
    }

  private:
    RegistrySettingsStore store_;
};

}  // namespace

// The settings file variant defines the same function, so a test program can link only one of the
// two.
std::unique_ptr<GameKeyUnderTest> MakeGameKeyUnderTest() {
    return std::make_unique<RegistryGameKey>();
}

}  // namespace zenthoria::settings::testing
