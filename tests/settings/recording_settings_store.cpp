/*
 * Keeps settings values in memory and logs the calls made on the store and its keys. The keys hold
 * no data of their own: they read and write the store's map and append to its log, so calls on
 * several keys form one sequence. The store must outlive its keys, because destroying an open key
 * still logs a close.
 */
#include "recording_settings_store.h"

namespace zenthoria::settings::testing {
namespace {

class RecordingKey final : public SettingsKey {
  public:
    explicit RecordingKey(RecordingSettingsStore& store) : store_(store) {}
    ~RecordingKey() override { Close(); }

    QueryResult Query(std::string_view valueName, std::size_t capacity) override {
        // Logged before the lookup, so a query for a missing value shows up too.
        store_.calls.push_back("query " + std::string(valueName) + "/" + std::to_string(capacity));
        QueryResult result;
        const auto found = store_.values.find(std::string(valueName));
        if (found == store_.values.end()) {
            result.status = QueryStatus::kNotFound;
            return result;
        }
        result.type = found->second.type;
        result.size = found->second.data.size();
        // Data as large as the capacity still fits: at capacity 4, four bytes give kOk, while five
        // give kMoreData with type and size but no data.
        result.status = result.size > capacity ? QueryStatus::kMoreData : QueryStatus::kOk;
        if (result.status == QueryStatus::kOk) {
            result.data = found->second.data;
        }
        return result;
    }

    bool SetDword(std::string_view valueName, std::uint32_t value) override {
        const std::string name(valueName);
        // The log shows the number as signed, 0xfffffffc as -4, and also lists writes that are
        // then refused.
        store_.calls.push_back("set " + name + "=" +
                               std::to_string(static_cast<std::int32_t>(value)));
        if (store_.refusedWrites.count(name) != 0) {
            return false;
        }
        store_.values[name] = RecordingSettingsStore::Dword(static_cast<std::int32_t>(value));
        return true;
    }

    void Close() override {
        // Closing by hand and then destroying the key logs a single close.
        if (open_) {
            store_.calls.emplace_back("close");
            open_ = false;
        }
    }

  private:
    RecordingSettingsStore& store_;
    bool open_ = true;
};

}  // namespace

RecordingSettingsStore::Value RecordingSettingsStore::Dword(std::int32_t number) {
    const auto bits = static_cast<std::uint32_t>(number);
    return {ValueType::kDword,
            {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
             static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)}};
}

std::unique_ptr<SettingsKey> RecordingSettingsStore::OpenKey(std::string_view keyPath) {
    calls.push_back("open " + std::string(keyPath));
    // The path is only logged; one flag and one map serve every path.
    return keyExists ? std::make_unique<RecordingKey>(*this) : nullptr;
}

std::unique_ptr<SettingsKey> RecordingSettingsStore::CreateKey(std::string_view keyPath) {
    calls.push_back("create " + std::string(keyPath));
    if (!createSucceeds) {
        return nullptr;
    }
    // From here on OpenKey succeeds as well. Values already in the map stay.
    keyExists = true;
    return std::make_unique<RecordingKey>(*this);
}

}  // namespace zenthoria::settings::testing
