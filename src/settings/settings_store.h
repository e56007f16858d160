#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace zenthoria::settings {

// The kinds of stored data the game can meet; only kDword is a counter.
enum class ValueType {
    kDword,   // REG_DWORD: 32-bit little-endian number
    kString,  // REG_SZ: text; its size counts the terminating NUL
    kBinary,  // REG_BINARY: raw bytes
    kOther,   // any other registry type
};

enum class QueryStatus {
    kOk,        // the data fitted and is in QueryResult::data
    kNotFound,  // no such value (or none that the store understands)
    kMoreData,  // the data is larger than the capacity asked for; type and size are still told
    kFailed,    // any other failure, such as a key that is no longer open
};

struct QueryResult {
    QueryStatus status = QueryStatus::kFailed;
    ValueType type = ValueType::kOther;
    std::size_t size = 0;            // size of the stored data in bytes
    std::vector<std::uint8_t> data;  // the data itself, only when status is kOk
};

// One named 32-bit value to store.
struct DwordValue {
    std::string_view name;
    std::uint32_t value;
};

// One open key, in the manner of an HKEY: query values, set 32-bit values, close.
// The key is closed on destruction too, so an error that ends an operation still closes it.
class SettingsKey {
  public:
    SettingsKey() = default;
    SettingsKey(const SettingsKey&) = delete;
    SettingsKey& operator=(const SettingsKey&) = delete;
    virtual ~SettingsKey() = default;

    // Like RegQueryValueExA with a buffer of `capacity` bytes.
    virtual QueryResult Query(std::string_view valueName, std::size_t capacity) = 0;
    // Like RegSetValueExA with REG_DWORD; false when the store refuses the write.
    virtual bool SetDword(std::string_view valueName, std::uint32_t value) = 0;
    // Like one SetDword for each value in turn: returns how many were stored, so that the one
    // after them is the value the store refused. A store that writes all of them in one go
    // (for the file store: one replace of the file instead of one each) stores all or none.
    virtual std::size_t SetDwords(std::span<const DwordValue> values) {
        std::size_t stored = 0;
        while (stored < values.size() && SetDword(values[stored].name, values[stored].value)) {
            ++stored;
        }
        return stored;
    }
    // Like RegCloseKey; later calls do nothing.
    virtual void Close() = 0;
};

// Where keys live. Paths are relative to the current user's root, backslash-separated,
// without a leading backslash, e.g. "SOFTWARE\\KORBELIN\\ZENTHORIA".
class SettingsStore {
  public:
    SettingsStore() = default;
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;
    virtual ~SettingsStore() = default;

    // Like RegOpenKeyExA with full access: nullptr unless the key exists and can be read and
    // written.
    virtual std::unique_ptr<SettingsKey> OpenKey(std::string_view keyPath) = 0;
    // Like RegCreateKeyExA: creates every missing key along the path and opens the last;
    // nullptr when that fails.
    virtual std::unique_ptr<SettingsKey> CreateKey(std::string_view keyPath) = 0;
};

}  // namespace zenthoria::settings
