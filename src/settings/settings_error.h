#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace zenthoria::settings {

// Message texts of the settings operations; "%s" stands for the value's name.
inline constexpr std::string_view kGetDataFailedText = "Failed to get data for '%s'";
inline constexpr std::string_view kInvalidDataTypeText = "Invalid data type for '%s'";
inline constexpr std::string_view kSetDataFailedText = "Failed to set data for '%s'";

// Raised by the settings operations; what() is the complete message shown to the player.
class SettingsError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Fills the value's name into one of the message texts above.
std::string FormatSettingsMessage(std::string_view text, std::string_view valueName);

}  // namespace zenthoria::settings
