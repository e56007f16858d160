/*
 * Turns SettingsError into a message string so that tests can compare a failure like a plain
 * value, and picks by enum which counter call to run under that guard.
 */
#include "run_counter_operations.h"

#include "settings/run_counters.h"
#include "settings/settings_error.h"

namespace zenthoria::settings::testing {

std::string MessageOf(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const SettingsError& error) {
        return error.what();
    }
    return {};
}

std::string RunOperation(SettingsStore& store, Operation operation, std::int32_t& result,
                         std::int32_t savedCounter) {
    // The lambda writes to the caller's result by reference, so a change made before a throw is
    // still seen after it.
    return MessageOf([&] {
        switch (operation) {
            case Operation::kStart:
                StartRunCounter(store, result);
                break;
            case Operation::kSave:
                SaveRunCounter(store, savedCounter);
                break;
            case Operation::kAdvancePic:
                result = AdvancePicCounter(store);
                break;
        }
    });
}

}  // namespace zenthoria::settings::testing
