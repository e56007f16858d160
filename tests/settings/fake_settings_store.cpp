/*
 * Backs settings tests with a map in memory. OpenKey and CreateKey hand out FakeKey objects that
 * read and write the store's values directly, so what one key writes another can read. The store's
 * public switches decide which step fails.
 */
#include "fake_settings_store.h"

namespace zenthoria::settings::testing {
namespace {

class FakeKey final : public SettingsKey {
  public:
    // The key keeps a reference, so the store must outlive it.
    explicit FakeKey(FakeSettingsStore& store) : store_(store) {
        ++store_.keysHandedOut;
        ++store_.keysOpen;
    }
    ~FakeKey() override { Close(); }

    QueryResult Query(std::string_view valueName, std::size_t capacity) override {
        QueryResult result;
        const auto found = store_.values.find(std::string(valueName));
        if (found == store_.values.end()) {
            result.status = QueryStatus::kNotFound;
            return result;
        }
        result.type = found->second.type;
        result.size = found->second.data.size();
        // The size is reported even when the data is withheld: four bytes with a capacity of 3
        // give kMoreData, size 4 and no data.
        result.status = result.size > capacity ? QueryStatus::kMoreData : QueryStatus::kOk;
        if (result.status == QueryStatus::kOk) {
            result.data = found->second.data;
        }
        return result;
    }

    bool SetDword(std::string_view valueName, std::uint32_t value) override {
        const std::string name(valueName);
        if (store_.refusedWrites.count(name) != 0) {
            return false;
        }
        store_.values[name] = FakeSettingsStore::Dword(static_cast<std::int32_t>(value));
        return true;
    }

    void Close() override {
        // The destructor calls Close again after an explicit Close; the flag makes keysOpen drop
        // only once per key.
        if (open_) {
            --store_.keysOpen;
            open_ = false;
        }
    }

  private:
    FakeSettingsStore& store_;
    bool open_ = true;
};

}  // namespace

FakeSettingsStore::Value FakeSettingsStore::Dword(std::int32_t number) {
    // Stored lowest byte first: 258 becomes 2, 1, 0, 0, and -1 becomes four bytes of 255.
    const auto bits = static_cast<std::uint32_t>(number);
    return {ValueType::kDword,
            {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
             static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)}};
}

std::unique_ptr<SettingsKey> FakeSettingsStore::OpenKey(std::string_view /*keyPath*/) {
    return keyExists ? std::make_unique<FakeKey>(*this) : nullptr;
}

std::unique_ptr<SettingsKey> FakeSettingsStore::CreateKey(std::string_view /*keyPath*/) {
    if (!createSucceeds) {
        return nullptr;
    }
    // From here on OpenKey finds the key too.
    keyExists = true;
    return std::make_unique<FakeKey>(*this);
}

}  // namespace zenthoria::settings::testing
