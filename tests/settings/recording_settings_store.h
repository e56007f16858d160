#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "settings/settings_store.h"

namespace zenthoria::settings::testing {

// An in-memory store that logs every call, so tests can check the order of opens, reads, writes
// and closes, and can make any step fail.
class RecordingSettingsStore final : public SettingsStore {
  public:
    struct Value {
        ValueType type = ValueType::kDword;
        std::vector<std::uint8_t> data;
    };

    static Value Dword(std::int32_t number);

    bool keyExists = true;
    bool createSucceeds = true;
    std::set<std::string> refusedWrites;  // value names whose SetDword fails
    std::map<std::string, Value> values;
    // "open PATH", "create PATH", "query NAME/CAPACITY", "set NAME=VALUE", "close".
    std::vector<std::string> calls;

    std::unique_ptr<SettingsKey> OpenKey(std::string_view keyPath) override;
    std::unique_ptr<SettingsKey> CreateKey(std::string_view keyPath) override;
};

}  // namespace zenthoria::settings::testing
