/*
 * Carries out the settings interface with the registry's ANSI calls below HKEY_CURRENT_USER. The
 * store opens or creates a key and hands the HKEY to a RegistryKey, which owns it until Close() or
 * destruction; after Close(), queries report kFailed and writes return false. Names and paths are
 * copied into a std::string first, because the calls need a terminating NUL that a string_view
 * does not promise.
 */
#ifdef _WIN32

#include "settings/registry_settings_store.h"

#include <windows.h>

#include <string>

namespace zenthoria::settings {
namespace {

ValueType TypeOf(DWORD registryType) {
    switch (registryType) {
        case REG_DWORD:
            return ValueType::kDword;
        case REG_SZ:
            return ValueType::kString;
        case REG_BINARY:
            return ValueType::kBinary;
        default:
            return ValueType::kOther;
    }
}

class RegistryKey final : public SettingsKey {
  public:
    explicit RegistryKey(HKEY key) : key_(key) {}
    ~RegistryKey() override { Close(); }

    QueryResult Query(std::string_view valueName, std::size_t capacity) override {
        QueryResult result;
        if (key_ == nullptr) {
            return result;
        }
        const std::string name(valueName);
        result.data.resize(capacity);
        DWORD type = REG_NONE;
        // Goes in as the room available and comes back as the size of the stored data.
        DWORD size = static_cast<DWORD>(capacity);
        const LONG status = RegQueryValueExA(key_, name.c_str(), nullptr, &type,
                                             capacity == 0 ? nullptr : result.data.data(), &size);
        result.type = TypeOf(type);
        result.size = size;
        // Without a buffer the call succeeds and only tells the size.
        if (status == ERROR_SUCCESS && size <= capacity) {
            result.status = QueryStatus::kOk;
            result.data.resize(size);
            return result;
        }
        result.data.clear();
        // Success gets here only when the data exceeds the capacity: asking for a DWORD with
        // capacity 0 gives size 4 and kMoreData, with type and size filled in but no bytes.
        if (status == ERROR_MORE_DATA || status == ERROR_SUCCESS) {
            result.status = QueryStatus::kMoreData;
        } else if (status == ERROR_FILE_NOT_FOUND) {
            result.status = QueryStatus::kNotFound;
        }
        return result;
    }

    bool SetDword(std::string_view valueName, std::uint32_t value) override {
        if (key_ == nullptr) {
            return false;
        }
        const std::string name(valueName);
        const DWORD data = value;
        return RegSetValueExA(key_, name.c_str(), 0, REG_DWORD,
                              reinterpret_cast<const BYTE*>(&data), sizeof data) == ERROR_SUCCESS;
    }

    void Close() override {
        if (key_ != nullptr) {
            RegCloseKey(key_);
            // Clearing the handle keeps the destructor from closing it a second time after an
            // explicit Close().
            key_ = nullptr;
        }
    }

  private:
    HKEY key_;
};

}  // namespace

std::unique_ptr<SettingsKey> RegistrySettingsStore::OpenKey(std::string_view keyPath) {
    const std::string path(keyPath);
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) {
        return nullptr;
    }
    return std::make_unique<RegistryKey>(key);
}

// A key that already exists is opened with its values intact.
std::unique_ptr<SettingsKey> RegistrySettingsStore::CreateKey(std::string_view keyPath) {
    const std::string path(keyPath);
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS) {
        return nullptr;
    }
    return std::make_unique<RegistryKey>(key);
}

}  // namespace zenthoria::settings

#endif  // _WIN32
