// The three operations against a store that can refuse any step and hold data no file can: the
// failures and odd data the file tests cannot set up, and that every key opened is closed again,
// whatever the outcome.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "fake_settings_store.h"
#include "run_counter_operations.h"
#include "settings/run_counters.h"

namespace zenthoria::settings {
namespace {

using testing::FakeSettingsStore;
using testing::MessageOf;
using testing::Operation;
using Values = std::map<std::string, FakeSettingsStore::Value>;

const char* const kSetFailed = "Failed to set data for 'Set'";
const char* const kSetMissing = "Failed to get data for 'Set'";
const char* const kPicFailed = "Failed to set data for 'Pic'";
const char* const kPicMissing = "Failed to get data for 'Pic'";

FakeSettingsStore::Value Dword(std::int32_t number) {
    return FakeSettingsStore::Dword(number);
}

// One row: prepare changes a fresh store, the operation runs once, and its message, result and
// stored values are compared. A failing row states all three too, because a failure can come after
// part of the work is done.
struct StoreCase {
    const char* title;
    Operation operation;
    std::function<void(FakeSettingsStore&)> prepare;
    std::string message;  // empty: no error
    std::int32_t result;  // kStart: the run counter after (42 before); kAdvancePic: its result
    Values valuesAfter;
};

TEST(RunCountersOnAFakeStore, EachOutcomeLeavesTheValuesAndClosesTheKey) {
    const std::vector<StoreCase> cases = {
        {"start advances the stored counter",
         Operation::kStart,
         [](FakeSettingsStore& s) { s.values["Set"] = Dword(5); },
         "",
         6,
         {{"Set", Dword(6)}}},
        {"start creates a missing key",
         Operation::kStart,
         [](FakeSettingsStore& s) { s.keyExists = false; },
         "",
         1,
         {{"Set", Dword(1)}, {"Pic", Dword(0)}}},
        {"start: creating the key fails",
         Operation::kStart,
         [](FakeSettingsStore& s) {
             s.keyExists = false;
             s.createSucceeds = false;
         },
         kSetFailed,
         42,
         {}},
        {"start: first write of a new key refused",
         Operation::kStart,
         [](FakeSettingsStore& s) {
             s.keyExists = false;
             // The key is created but its first write fails. The empty values afterwards show that
             // Pic is not written once Set has been refused.
             s.refusedWrites = {"Set"};
         },
         kSetFailed,
         42,
         {}},
        {"start: second write of a new key refused",
         Operation::kStart,
         [](FakeSettingsStore& s) {
             s.keyExists = false;
             // Set is already stored as 1 when Pic is refused. It is not rolled back, yet the
             // caller's counter keeps 42, since it changes after both writes.
             s.refusedWrites = {"Pic"};
         },
         kPicFailed,
         42,
         {{"Set", Dword(1)}}},
        {"start: Set missing, nothing written",
         Operation::kStart,
         [](FakeSettingsStore&) {},
         kSetMissing,
         42,
         {}},
        {"start: write of the advanced counter refused, the counter still advances",
         Operation::kStart,
         [](FakeSettingsStore& s) {
             s.values["Set"] = Dword(5);
             // With an existing key the counter changes before the write: 5 + 1 = 6 reaches the
             // caller while the store still holds 5.
             s.refusedWrites = {"Set"};
         },
         kSetFailed,
         6,
         {{"Set", Dword(5)}}},
        {"save writes without reading what Set held",
         Operation::kSave,
         [](FakeSettingsStore& s) {
             // Text would fail a read with a wrong-type error, so success here shows that save
             // does not look at the old value.
             s.values["Set"] = {ValueType::kString, {'x', 0}};
         },
         "",
         42,
         {{"Set", Dword(101)}}},
        {"save to a missing key",
         Operation::kSave,
         [](FakeSettingsStore& s) { s.keyExists = false; },
         kSetFailed,
         42,
         {}},
        {"advance Pic",
         Operation::kAdvancePic,
         [](FakeSettingsStore& s) { s.values["Pic"] = Dword(3); },
         "",
         4,
         {{"Pic", Dword(4)}}},
        {"advance Pic: missing key",
         Operation::kAdvancePic,
         [](FakeSettingsStore& s) { s.keyExists = false; },
         kPicMissing,
         42,
         {}},
        {"advance Pic: write refused",
         Operation::kAdvancePic,
         [](FakeSettingsStore& s) {
             s.values["Pic"] = Dword(3);
             // The read gives 3 and the write of 4 is refused. The operation throws instead of
             // returning, so RunOperation never assigns result and it stays 42.
             s.refusedWrites = {"Pic"};
         },
         kPicFailed,
         42,
         {{"Pic", Dword(3)}}},
    };
    for (const StoreCase& c : cases) {
        SCOPED_TRACE(c.title);
        FakeSettingsStore store;
        c.prepare(store);
        // No row produces 42 itself, so finding it afterwards means the operation did not touch
        // the result.
        std::int32_t result = 42;

        // 101 matters to the save row that succeeds, where it is stored as it is although it is
        // above 100.
        const std::string message = testing::RunOperation(store, c.operation, result, 101);

        EXPECT_EQ(message, c.message);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(store.values, c.valuesAfter);
        // At most one rather than exactly one, as an operation that finds no key to open may end
        // without having been given one.
        EXPECT_LE(store.keysHandedOut, 1) << "one key for the whole operation";
        EXPECT_EQ(store.keysOpen, 0) << "the key is closed";
    }
}

// Data longer than four bytes is reported as unreadable whatever its type; the type is judged when
// the data fits. So the text "123" with its ending zero, four bytes, is a wrong type, while "1234"
// with its zero, five bytes, cannot be got.
TEST(RunCountersOnAFakeStore, ReadsTellWrongTypesFromDataTooLarge) {
    struct Case {
        const char* title;
        FakeSettingsStore::Value stored;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"text of four bytes",
         {ValueType::kString, {'1', '2', '3', 0}},
         "Invalid data type for 'Set'"},
        {"text of five bytes",
         {ValueType::kString, {'1', '2', '3', '4', 0}},
         "Failed to get data for 'Set'"},
        {"four raw bytes", {ValueType::kBinary, {1, 2, 3, 4}}, "Invalid data type for 'Set'"},
        {"other type, empty", {ValueType::kOther, {}}, "Invalid data type for 'Set'"},
        {"DWORD data of eight bytes",
         {ValueType::kDword, {1, 0, 0, 0, 0, 0, 0, 0}},
         "Failed to get data for 'Set'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        FakeSettingsStore store;
        store.values["Set"] = c.stored;
        std::int32_t setCounter = 0;
        EXPECT_EQ(MessageOf([&] { StartRunCounter(store, setCounter); }), c.message);
        EXPECT_EQ(setCounter, 0);
    }
}

TEST(RunCountersOnAFakeStore, ShortDwordDataReadsAsIfZeroExtended) {
    FakeSettingsStore store;
    // The lowest byte comes first: 05 01 is 0x0105, and the missing upper bytes count as zero.
    store.values["Set"] = {ValueType::kDword, {0x05, 0x01}};
    std::int32_t setCounter = 0;
    StartRunCounter(store, setCounter);
    EXPECT_EQ(setCounter, 1);  // 0x0105 = 261 is above 100

    // One byte, 0x0F, reads as 15, and the next picture is 16.
    store.values["Pic"] = {ValueType::kDword, {0x0F}};
    EXPECT_EQ(AdvancePicCounter(store), 16);
}

}  // namespace
}  // namespace zenthoria::settings
