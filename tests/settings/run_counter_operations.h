// Running the run counters' operations in the settings tests and seeing what they report.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "settings/settings_store.h"

namespace zenthoria::settings::testing {

// Runs the operation and returns its error message, empty when it succeeded.
std::string MessageOf(const std::function<void()>& operation);

enum class Operation { kStart, kSave, kAdvancePic };

// Runs one operation on the store and returns its error message, empty when it succeeded.
// kStart leaves the run counter in `result`; kSave stores `savedCounter`; kAdvancePic puts the
// picture number it returns in `result`.
std::string RunOperation(SettingsStore& store, Operation operation, std::int32_t& result,
                         std::int32_t savedCounter);

}  // namespace zenthoria::settings::testing
