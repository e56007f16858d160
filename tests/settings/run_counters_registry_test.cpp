// Cases only the registry can hold: DWORD values whose data is not four bytes long, and types the
// settings file has no form for.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "run_counters_store_cases.h"

namespace zenthoria::settings::testing {
namespace {

const char* const kSetMissing = "Failed to get data for 'Set'";
const char* const kSetWrongType = "Invalid data type for 'Set'";

KeyContents WithPic7(NamedValue set) {
    // Pic 7 stands beside Set in the rows before and after, so a start that touched it would fail
    // the comparison.
    return std::vector{std::move(set), DwordValue("Pic", 7)};
}

// Bytes come lowest first: {0x05, 0x01} is 0x0105 = 261, and 262 is above 100, so start stores 1,
// now as a full DWORD. Eight bytes do not fit the four-byte read, so even the QWORD counts as
// missing rather than as a wrong type.
const std::vector<CounterCase> kRegistryCases = {
    // clang-format off
    {"DWORD data of two bytes reads zero-extended: 261 gives 1", Operation::kStart,
     WithPic7(RawValue("Set", kRegDword, {0x05, 0x01})), 0, 1, "",
     WithPic7(DwordValue("Set", 1))},
    {"DWORD data of one byte reads zero-extended: Pic 15 gives 16", Operation::kAdvancePic,
     std::vector{DwordValue("Set", 5), RawValue("Pic", kRegDword, {0x0F})}, 0, 16, "",
     std::vector{DwordValue("Set", 5), DwordValue("Pic", 16)}},
    {"empty DWORD data reads as 0", Operation::kStart, WithPic7(RawValue("Set", kRegDword, {})),
     0, 1, "", WithPic7(DwordValue("Set", 1))},
    {"DWORD data of eight bytes", Operation::kStart,
     WithPic7(RawValue("Set", kRegDword, {5, 0, 0, 0, 0, 0, 0, 0})), 0, 0, kSetMissing,
     WithPic7(RawValue("Set", kRegDword, {5, 0, 0, 0, 0, 0, 0, 0}))},
    {"QWORD of eight bytes", Operation::kStart,
     WithPic7(RawValue("Set", kRegQword, {5, 0, 0, 0, 0, 0, 0, 0})), 0, 0, kSetMissing,
     WithPic7(RawValue("Set", kRegQword, {5, 0, 0, 0, 0, 0, 0, 0}))},
    {"expandable text of one digit", Operation::kStart,
     WithPic7(RawValue("Set", kRegExpandSz, {'5', 0})), 0, 0, kSetWrongType,
     WithPic7(RawValue("Set", kRegExpandSz, {'5', 0}))},
    {"no type and no data", Operation::kStart, WithPic7(RawValue("Set", kRegNone, {})), 0, 0,
     kSetWrongType, WithPic7(RawValue("Set", kRegNone, {}))},
    // clang-format on
};

// Adds these rows to the TEST_P body and CaseName defined in run_counters_store_test.cpp, which
// must be built into the same program. The prefix RegistryOnly has to differ from that file's
// EveryStore, since it keeps the two sets of test names apart.
INSTANTIATE_TEST_SUITE_P(RegistryOnly, RunCountersOnStore, ::testing::ValuesIn(kRegistryCases),
                         CaseName);

}  // namespace
}  // namespace zenthoria::settings::testing
