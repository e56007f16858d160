#include "settings/run_counters.h"

#include <array>
#include <cstddef>
#include <string>

#include "settings/settings_error.h"

namespace zenthoria::settings {
namespace {

constexpr std::int32_t kLastRunCounter = 100;
constexpr std::int32_t kPicCounterWrap = 17;

// Stored values may be anything; adding in unsigned arithmetic wraps 2147483647 to
// -2147483648 instead of overflowing.
std::int32_t PlusOne(std::int32_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) + 1U);
}

[[noreturn]] void Fail(std::string_view text, std::string_view valueName) {
    throw SettingsError(FormatSettingsMessage(text, valueName));
}

// A read succeeds only for REG_DWORD data that fits in four bytes. Shorter DWORD data (possible
// in the registry, never written by the game) reads as if the buffer had been zeroed first.
std::int32_t ReadDword(SettingsKey* key, std::string_view valueName) {
    if (key == nullptr) {
        Fail(kGetDataFailedText, valueName);
    }
    const QueryResult result = key->Query(valueName, sizeof(std::uint32_t));
    if (result.status != QueryStatus::kOk) {
        Fail(kGetDataFailedText, valueName);
    }
    if (result.type != ValueType::kDword) {
        Fail(kInvalidDataTypeText, valueName);
    }
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < result.data.size() && i < sizeof bits; ++i) {
        bits |= static_cast<std::uint32_t>(result.data[i]) << (8 * i);
    }
    return static_cast<std::int32_t>(bits);
}

void WriteDword(SettingsKey* key, std::string_view valueName, std::int32_t value) {
    if (key == nullptr || !key->SetDword(valueName, static_cast<std::uint32_t>(value))) {
        Fail(kSetDataFailedText, valueName);
    }
}

void WriteDwords(SettingsKey* key, std::span<const DwordValue> values) {
    const std::size_t stored = key != nullptr ? key->SetDwords(values) : 0;
    if (stored < values.size()) {
        Fail(kSetDataFailedText, values[stored].name);
    }
}

void CloseKey(SettingsKey* key) {
    if (key != nullptr) {
        key->Close();
    }
}

}  // namespace

void StartRunCounter(SettingsStore& store, std::int32_t& setCounter) {
    std::unique_ptr<SettingsKey> key = store.OpenKey(kGameKeyPath);
    if (key == nullptr) {
        // A key that cannot be opened counts as a first run. Whether creating it worked shows
        // in the writes that follow. Both counters go in together: a new settings file is then
        // written once, and never holds "Set" without "Pic".
        key = store.CreateKey(kGameKeyPath);
        const std::array<DwordValue, 2> firstValues{DwordValue{kRunCounterName, 1U},
                                                    DwordValue{kPicCounterName, 0U}};
        WriteDwords(key.get(), firstValues);
        setCounter = 1;
    } else {
        const std::int32_t stored = ReadDword(key.get(), kRunCounterName);
        setCounter = PlusOne(stored);
        if (setCounter > kLastRunCounter) {
            setCounter = 1;
        }
        WriteDword(key.get(), kRunCounterName, setCounter);
    }
    CloseKey(key.get());
}

void SaveRunCounter(SettingsStore& store, std::int32_t setCounter) {
    // A key that has gone missing shows up as the failed write.
    std::unique_ptr<SettingsKey> key = store.OpenKey(kGameKeyPath);
    WriteDword(key.get(), kRunCounterName, setCounter);
    CloseKey(key.get());
}

std::int32_t AdvancePicCounter(SettingsStore& store) {
    std::unique_ptr<SettingsKey> key = store.OpenKey(kGameKeyPath);
    std::int32_t picture = PlusOne(ReadDword(key.get(), kPicCounterName));
    // Only 17 folds back; other numbers outside 1..16 are kept and keep growing.
    if (picture == kPicCounterWrap) {
        picture = 1;
    }
    WriteDword(key.get(), kPicCounterName, picture);
    CloseKey(key.get());
    return picture;
}

}  // namespace zenthoria::settings
