/*
 * Puts a value's name in place of the first "%s"; a text without one comes back unchanged.
 */
#include "settings/settings_error.h"

namespace zenthoria::settings {

std::string FormatSettingsMessage(std::string_view text, std::string_view valueName) {
    std::string message(text);
    const std::size_t placeholder = message.find("%s");
    if (placeholder != std::string::npos) {
        message.replace(placeholder, 2, valueName);
    }
    return message;
}

}  // namespace zenthoria::settings
