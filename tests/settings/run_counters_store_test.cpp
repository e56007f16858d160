// The three operations on the platform's own store, from the values stored before to the values
// stored after: the same cases for the settings file and for the registry.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "run_counters_store_cases.h"
#include "settings/run_counters.h"

namespace zenthoria::settings::testing {

// Defined outside the unnamed namespace because the shared header declares it for other files that
// instantiate the fixture. Characters GoogleTest does not allow in names become underscores, and
// the index keeps names unique: "-5 gives -4" at index 5 becomes _5_gives__4_5.
std::string CaseName(const ::testing::TestParamInfo<CounterCase>& param) {
    std::string name;
    for (const char* p = param.param.title; *p != '\0'; ++p) {
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    }
    return name + "_" + std::to_string(param.index);
}

namespace {

NamedValue Set(std::int32_t number) {
    return DwordValue("Set", number);
}
NamedValue Pic(std::int32_t number) {
    return DwordValue("Pic", number);
}

const char* const kSetFailed = "Failed to set data for 'Set'";
const char* const kSetMissing = "Failed to get data for 'Set'";
const char* const kSetWrongType = "Invalid data type for 'Set'";
const char* const kPicMissing = "Failed to get data for 'Pic'";

// A new key starts at run counter 1, which is already the first run's number, and at picture 0, so
// that the first advance shows 1.
const KeyContents kNewKey = std::vector{Set(1), Pic(0)};

// Start-up cases keep a picture counter beside the run counter, which must stay as it is.
KeyContents WithPic7(NamedValue set) {
    return std::vector{std::move(set), Pic(7)};
}
KeyContents WithSet5(NamedValue pic) {
    // Picture cases keep run counter 5 the same way, to show that AdvancePicCounter leaves it
    // alone.
    return std::vector{Set(5), std::move(pic)};
}

// Start adds 1 and then folds a sum above 100 to 1: 99 gives 100, while 100 gives 101 and so 1.
// Adding comes first, so 2147483647 wraps to the lowest number, which is not above 100 and is
// stored. Pictures fold differently: 16 gives 1, but 20 gives 21. Text "100" with its ending zero
// takes four bytes and is a wrong type; "1000" takes five, does not fit and reads as missing. The
// lowest number is spelled -2147483647 - 1 because 2147483648 alone does not fit an int.
const std::vector<CounterCase> kCases = {
    // clang-format off
    {"first run creates the key", Operation::kStart, std::nullopt, 0, 1, "", kNewKey},
    {"99 gives 100", Operation::kStart, WithPic7(Set(99)), 0, 100, "", WithPic7(Set(100))},
    {"100 gives 1", Operation::kStart, WithPic7(Set(100)), 0, 1, "", WithPic7(Set(1))},
    {"150 gives 1", Operation::kStart, WithPic7(Set(150)), 0, 1, "", WithPic7(Set(1))},
    {"0 gives 1", Operation::kStart, WithPic7(Set(0)), 0, 1, "", WithPic7(Set(1))},
    {"-5 gives -4", Operation::kStart, WithPic7(Set(-5)), 0, -4, "", WithPic7(Set(-4))},
    {"-1 gives 0", Operation::kStart, WithPic7(Set(-1)), 0, 0, "", WithPic7(Set(0))},
    {"2147483647 wraps to -2147483648, which is not above 100", Operation::kStart,
     WithPic7(Set(2147483647)), 0, -2147483647 - 1, "", WithPic7(Set(-2147483647 - 1))},
    {"Set missing", Operation::kStart, std::vector{Pic(7)}, 0, 0, kSetMissing,
     std::vector{Pic(7)}},
    {"Set as text of one digit", Operation::kStart, WithPic7(TextValue("Set", "5")), 0, 0,
     kSetWrongType, WithPic7(TextValue("Set", "5"))},
    {"Set as text of three digits (four bytes)", Operation::kStart,
     WithPic7(TextValue("Set", "100")), 0, 0, kSetWrongType, WithPic7(TextValue("Set", "100"))},
    {"Set as text of four digits (five bytes)", Operation::kStart,
     WithPic7(TextValue("Set", "1000")), 0, 0, kSetMissing, WithPic7(TextValue("Set", "1000"))},
    {"Set as four raw bytes", Operation::kStart, WithPic7(RawValue("Set", kRegBinary, {5, 0, 0, 0})),
     0, 0, kSetWrongType, WithPic7(RawValue("Set", kRegBinary, {5, 0, 0, 0}))},
    {"Set as five raw bytes", Operation::kStart,
     WithPic7(RawValue("Set", kRegBinary, {5, 0, 0, 0, 0})), 0, 0, kSetMissing,
     WithPic7(RawValue("Set", kRegBinary, {5, 0, 0, 0, 0}))},
    {"save stores above 100 unchanged", Operation::kSave, WithSet5(Pic(3)), 101, 0, "",
     std::vector{Set(101), Pic(3)}},
    {"save stores negative numbers", Operation::kSave, WithSet5(Pic(3)), -4, 0, "",
     std::vector{Set(-4), Pic(3)}},
    {"save without a key creates none", Operation::kSave, std::nullopt, 5, 0, kSetFailed,
     std::nullopt},
    {"Pic 15 gives 16", Operation::kAdvancePic, WithSet5(Pic(15)), 0, 16, "", WithSet5(Pic(16))},
    {"Pic 16 gives 1", Operation::kAdvancePic, WithSet5(Pic(16)), 0, 1, "", WithSet5(Pic(1))},
    {"Pic 0 gives 1", Operation::kAdvancePic, WithSet5(Pic(0)), 0, 1, "", WithSet5(Pic(1))},
    {"Pic 20 gives 21, stored", Operation::kAdvancePic, WithSet5(Pic(20)), 0, 21, "",
     WithSet5(Pic(21))},
    {"Pic -1 gives 0, stored", Operation::kAdvancePic, WithSet5(Pic(-1)), 0, 0, "",
     WithSet5(Pic(0))},
    {"Pic 2147483647 wraps", Operation::kAdvancePic, WithSet5(Pic(2147483647)), 0,
     -2147483647 - 1, "", WithSet5(Pic(-2147483647 - 1))},
    {"Pic missing", Operation::kAdvancePic, std::vector{Set(5)}, 0, 0, kPicMissing,
     std::vector{Set(5)}},
    {"Pic without a key", Operation::kAdvancePic, std::nullopt, 0, 0, kPicMissing, std::nullopt},
    // clang-format on
};

TEST_P(RunCountersOnStore, TurnsTheStoredValuesIntoTheExpectedOnes) {
    const CounterCase& c = GetParam();
    key_->Put(c.before);

    // Two rows that succeed also give 0, from -1, so the message and the stored values are what
    // tell success from an untouched result.
    std::int32_t result = 0;
    const std::string message = RunOperation(key_->Store(), c.operation, result, c.argument);

    EXPECT_EQ(message, c.message);
    EXPECT_EQ(result, c.result);
    // Checked after failures as well: in the failing rows the key must stay as it was, and none
    // may be created.
    key_->ExpectHolds(c.after);
}

INSTANTIATE_TEST_SUITE_P(EveryStore, RunCountersOnStore, ::testing::ValuesIn(kCases), CaseName);

class RunCountersAcrossRuns : public ::testing::Test {
  protected:
    std::unique_ptr<GameKeyUnderTest> key_ = MakeGameKeyUnderTest();
    // Borrowed from key_, so key_ must be declared first and live as long.
    SettingsStore& store_ = key_->Store();
};

TEST_F(RunCountersAcrossRuns, ThreeNewGamesFrom98AreStoredAndFoldAtTheNextStart) {
    key_->Put(WithPic7(Set(97)));
    std::int32_t setCounter = 0;
    StartRunCounter(store_, setCounter);
    ASSERT_EQ(setCounter, 98);

    setCounter += 3;  // three new games
    // 98 + 3 = 101 is stored unfolded. The next start reads 101, adds 1 and folds 102 to 1.
    SaveRunCounter(store_, setCounter);
    key_->ExpectHolds(WithPic7(Set(101)));

    StartRunCounter(store_, setCounter);
    EXPECT_EQ(setCounter, 1);
}

TEST_F(RunCountersAcrossRuns, PicturesGoRoundAllSixteenFromTheFirstRun) {
    std::int32_t setCounter = 0;
    StartRunCounter(store_, setCounter);
    std::vector<std::int32_t> shown;
    // The first run stores picture 0, so 18 advances show 1 to 16 and then two more, past the fold
    // back to 1.
    for (int i = 0; i < 18; ++i) {
        shown.push_back(AdvancePicCounter(store_));
    }
    EXPECT_EQ(shown, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15,
                                                16, 1, 2}));
}

TEST_F(RunCountersAcrossRuns, KeyDeletedWhileRunningFailsTheExitAndIsCreatedAfresh) {
    key_->Put(WithPic7(Set(9)));
    std::int32_t setCounter = 0;
    StartRunCounter(store_, setCounter);
    ASSERT_EQ(setCounter, 10);

    // The key vanishes while the store object stays in use. Each operation opens the key anew, so
    // save notices, fails and does not recreate it.
    key_->Put(std::nullopt);
    EXPECT_EQ(MessageOf([&] { SaveRunCounter(store_, setCounter); }), kSetFailed);
    key_->ExpectHolds(std::nullopt);

    // The counter still holds 10, but with no key start ignores it and begins again at 1.
    StartRunCounter(store_, setCounter);
    EXPECT_EQ(setCounter, 1);
    key_->ExpectHolds(kNewKey);
}

}  // namespace
}  // namespace zenthoria::settings::testing
