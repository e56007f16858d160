// Feeds arbitrary bytes to the settings file reader: it must never crash, must give back unchanged
// what it does not write, and must read back every value it writes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "settings/registry_export_document.h"

namespace {

using zenthoria::settings::RegistryExportDocument;
using zenthoria::settings::StoredValue;
using zenthoria::settings::ValueType;

const std::string kKeyName = "HKEY_CURRENT_USER\\SOFTWARE\\KORBELIN\\ZENTHORIA";

// Aborting ends the process, which the fuzzer reports together with the input; unlike assert it
// also works when NDEBUG is defined.
void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void ReadsBack(const RegistryExportDocument& document, std::string_view name, std::uint32_t value) {
    const std::optional<StoredValue> found = document.Find(name);
    // Checks the length before the loop reads four bytes.
    Require(found && found->type == ValueType::kDword && found->data.size() == 4);
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        bits |= static_cast<std::uint32_t>(found->data[i]) << (8 * i);
    }
    Require(bits == value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    RegistryExportDocument document(text, kKeyName);
    // Both results are dropped: with arbitrary input the lookups only have to return.
    document.Find("Set");
    document.Find("Pic");
    // A last line without its line end may get one, so such texts are not compared.
    if (text.empty() || text.back() == '\n') {
        Require(document.Text() == text);
    }

    // The first four bytes also serve as the number, highest first: 00 00 00 05 gives 5. Shorter
    // input uses 42.
    const std::uint32_t value = size >= 4 ? static_cast<std::uint32_t>(data[0]) << 24 |
                                                static_cast<std::uint32_t>(data[1]) << 16 |
                                                static_cast<std::uint32_t>(data[2]) << 8 | data[3]
                                          : 42U;
    document.SetDword("Set", value);
    // The complement always differs from the value, so mixing up the two names cannot go
    // unnoticed.
    document.SetDword("Pic", ~value);
    ReadsBack(document, "Set", value);
    ReadsBack(document, "Pic", ~value);
    // Parses the written text anew, which proves that the value is in the text and not just in the
    // object.
    ReadsBack(RegistryExportDocument(document.Text(), kKeyName), "Set", value);
    return 0;
}
