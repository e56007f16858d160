// The order of opens, reads, writes and closes of the three operations, and the moments at which
// the run counter changes when a step fails, checked against a store that logs every call.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "recording_settings_store.h"
#include "settings/run_counters.h"
#include "settings/settings_error.h"

namespace zenthoria::settings {
namespace {

using testing::RecordingSettingsStore;
using Calls = std::vector<std::string>;

// Opens and creates are logged even when they fail, so a missing key shows as kOpen without a
// matching close.
const std::string kOpen = "open SOFTWARE\\KORBELIN\\ZENTHORIA";
const std::string kCreate = "create SOFTWARE\\KORBELIN\\ZENTHORIA";

// Runs the operation and returns its error message, empty when it succeeded.
std::string MessageOf(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const SettingsError& error) {
        // Copied into the returned string, because the text belongs to the exception and ends with
        // this handler.
        return error.what();
    }
    return {};
}

TEST(RunCounterSequence, StartAdvancesTheStoredCounterInOneOpenKey) {
    RecordingSettingsStore store;
    store.values["Set"] = RecordingSettingsStore::Dword(5);
    std::int32_t setCounter = 0;

    StartRunCounter(store, setCounter);

    EXPECT_EQ(setCounter, 6);
    // One open and one close around both calls: the read and the write share a key, and it is
    // released after the write.
    EXPECT_EQ(store.calls, (Calls{kOpen, "query Set/4", "set Set=6", "close"}));
}

TEST(RunCounterSequence, StartCreatesAMissingKeyWritingSetBeforePic) {
    RecordingSettingsStore store;
    store.keyExists = false;
    std::int32_t setCounter = 0;

    StartRunCounter(store, setCounter);

    EXPECT_EQ(setCounter, 1);
    // The open that finds no key comes first, and the key is created after it. Pic is tried once
    // Set has been written.
    EXPECT_EQ(store.calls, (Calls{kOpen, kCreate, "set Set=1", "set Pic=0", "close"}));
}

// A new key and an existing one differ here. For a new key the counter changes after both writes
// succeed; for an existing one it changes between the read and the write, so a refused write still
// leaves it advanced.
TEST(RunCounterSequence, StartChangesTheCounterOnlyOnceItsValueIsKnown) {
    struct Case {
        const char* title;
        std::function<void(RecordingSettingsStore&)> prepare;
        Calls calls;
        std::string message;
        std::int32_t setCounter;  // before: 42
    };
    const std::vector<Case> cases = {
        {"creating the key fails",
         [](RecordingSettingsStore& s) {
             s.keyExists = false;
             s.createSucceeds = false;
         },
         {kOpen, kCreate},
         "Failed to set data for 'Set'",
         42},
        {"first write of a new key refused",
         [](RecordingSettingsStore& s) {
             s.keyExists = false;
             // The refused write is logged but Pic is not tried after it, and the key is still
             // closed.
             s.refusedWrites = {"Set"};
         },
         {kOpen, kCreate, "set Set=1", "close"},
         "Failed to set data for 'Set'",
         42},
        {"second write of a new key refused",
         [](RecordingSettingsStore& s) {
             s.keyExists = false;
             // Set=1 has been written by now, yet the counter keeps 42.
             s.refusedWrites = {"Pic"};
         },
         {kOpen, kCreate, "set Set=1", "set Pic=0", "close"},
         "Failed to set data for 'Pic'",
         42},
        {"Set missing",
         [](RecordingSettingsStore&) {},
         {kOpen, "query Set/4", "close"},
         "Failed to get data for 'Set'",
         42},
        {"write of the advanced counter refused",
         [](RecordingSettingsStore& s) {
             s.values["Set"] = RecordingSettingsStore::Dword(5);
             // 5 is read and 6 given to the caller before the write is refused.
             s.refusedWrites = {"Set"};
         },
         {kOpen, "query Set/4", "set Set=6", "close"},
         "Failed to set data for 'Set'",
         6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        RecordingSettingsStore store;
        c.prepare(store);
        std::int32_t setCounter = 42;

        EXPECT_EQ(MessageOf([&] { StartRunCounter(store, setCounter); }), c.message);
        EXPECT_EQ(store.calls, c.calls);
        EXPECT_EQ(setCounter, c.setCounter);
    }
}

TEST(RunCounterSequence, SaveWritesWithoutReading) {
    RecordingSettingsStore store;
    SaveRunCounter(store, 101);
    // There is no query in the log, and 101 goes in unchanged although it is above 100; the next
    // start folds it.
    EXPECT_EQ(store.calls, (Calls{kOpen, "set Set=101", "close"}));
}

TEST(RunCounterSequence, SaveToAMissingKeyFailsWithoutCreatingIt) {
    RecordingSettingsStore store;
    store.keyExists = false;
    // Save reports a missing key as a failed write and does not ask to create it; of the three
    // operations, start is the one that creates.
    EXPECT_EQ(MessageOf([&] { SaveRunCounter(store, 7); }), "Failed to set data for 'Set'");
    EXPECT_EQ(store.calls, (Calls{kOpen}));
}

TEST(RunCounterSequence, AdvancePicReadsThenWritesInOneOpenKey) {
    RecordingSettingsStore store;
    store.values["Pic"] = RecordingSettingsStore::Dword(3);
    EXPECT_EQ(AdvancePicCounter(store), 4);
    EXPECT_EQ(store.calls, (Calls{kOpen, "query Pic/4", "set Pic=4", "close"}));
}

TEST(RunCounterSequence, AdvancePicFailuresCloseTheKey) {
    RecordingSettingsStore missingKey;
    missingKey.keyExists = false;
    EXPECT_EQ(MessageOf([&] { AdvancePicCounter(missingKey); }), "Failed to get data for 'Pic'");
    // The open failed, so there is no key to close; in the refused write below the key was open
    // and must be closed.
    EXPECT_EQ(missingKey.calls, (Calls{kOpen}));

    RecordingSettingsStore refusing;
    refusing.values["Pic"] = RecordingSettingsStore::Dword(3);
    refusing.refusedWrites = {"Pic"};
    EXPECT_EQ(MessageOf([&] { AdvancePicCounter(refusing); }), "Failed to set data for 'Pic'");
    EXPECT_EQ(refusing.calls, (Calls{kOpen, "query Pic/4", "set Pic=4", "close"}));
}

// The length decides before the type. Four raw bytes fit and are refused for their type, while a
// DWORD of eight bytes has the right type but is too long and is reported as data that could not
// be got.
TEST(RunCounterSequence, ReadsTellWrongTypesFromDataTooLarge) {
    struct Case {
        const char* title;
        RecordingSettingsStore::Value stored;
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
        RecordingSettingsStore store;
        store.values["Set"] = c.stored;
        std::int32_t setCounter = 0;
        EXPECT_EQ(MessageOf([&] { StartRunCounter(store, setCounter); }), c.message);
        // A failed read leaves the counter as the caller had it.
        EXPECT_EQ(setCounter, 0);
    }
}

TEST(RunCounterSequence, ShortDwordDataReadsAsIfZeroExtended) {
    RecordingSettingsStore store;
    store.values["Set"] = {ValueType::kDword, {0x05, 0x01}};
    std::int32_t setCounter = 0;
    StartRunCounter(store, setCounter);
    EXPECT_EQ(setCounter, 1);  // 0x0105 = 261 is above 100

    store.values["Pic"] = {ValueType::kDword, {0x0F}};
    // 0x0F is 15, so the next is 16, the last picture before the count returns to 1.
    EXPECT_EQ(AdvancePicCounter(store), 16);
}

}  // namespace
}  // namespace zenthoria::settings
