#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "settings/settings_store.h"

namespace zenthoria::settings::testing {

// An in-memory store that can make any step fail and can hold data a file cannot, and that
// counts the keys it hands out and the ones still open.
class FakeSettingsStore final : public SettingsStore {
  public:
    struct Value {
        ValueType type = ValueType::kDword;
        std::vector<std::uint8_t> data;
        bool operator==(const Value&) const = default;
    };

    static Value Dword(std::int32_t number);

    bool keyExists = true;
    bool createSucceeds = true;
    std::set<std::string> refusedWrites;  // value names whose SetDword fails
    std::map<std::string, Value> values;
    int keysHandedOut = 0;
    int keysOpen = 0;

    std::unique_ptr<SettingsKey> OpenKey(std::string_view keyPath) override;
    std::unique_ptr<SettingsKey> CreateKey(std::string_view keyPath) override;
};

}  // namespace zenthoria::settings::testing
