#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings_store.h"

namespace zenthoria::settings {

struct StoredValue {
    ValueType type = ValueType::kOther;
    std::vector<std::uint8_t> data;  // as the registry would hand it out (text with its NUL)
};

// One key's values as text in the style of a registry export:
//
//   Windows Registry Editor Version 5.00
//
//   [HKEY_CURRENT_USER\SOFTWARE\KORBELIN\ZENTHORIA]
//   "Set"=dword:00000005
//   "Name"="text"
//   "Raw"=hex:01,02
//   "Typed"=hex(4):05,00,00,00
//
// The last form gives the registry type by its number, hex(4) being a DWORD. The older header
// "REGEDIT4" is read as well and kept: the values the game writes look the same under both.
//
// Users may edit the file by hand, so anything not understood is kept untouched and in place: a
// value line whose data is not one of the forms above reads as a missing value, and every other
// line is simply carried along. Without a header line no value is read at all.
class RegistryExportDocument {
  public:
    // keyName is the name in the key's section line, e.g. "HKEY_CURRENT_USER\\SOFTWARE\\X".
    RegistryExportDocument(std::string_view text, std::string keyName);

    // The text of a key without values.
    static std::string NewKeyText(std::string_view keyName);

    // The value as the last line naming it in the key's section gives it (as regedit imports it);
    // nullopt when no such line exists or its data is not understood.
    std::optional<StoredValue> Find(std::string_view valueName) const;

    // Replaces the first line naming the value in the key's section and drops later ones, or adds
    // a line at the end of the section; adds the header (the current one) and section line when
    // missing.
    void SetDword(std::string_view valueName, std::uint32_t value);

    std::string Text() const;

  private:
    bool HasHeader() const;
    bool IsOwnSectionLine(std::string_view content) const;

    std::string keyName_;
    std::vector<std::string> lines_;  // without their '\n'
};

}  // namespace zenthoria::settings
