// The three operations on what only the settings file can hold: lines it does not understand,
// its folder, and the rest of a file edited by hand. The cases every store shares are in
// run_counters_store_test.cpp.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "key_file_helpers.h"
#include "settings/file_settings_store.h"
#include "settings/run_counters.h"
#include "settings/settings_error.h"
#include "temporary_folder.h"

namespace zenthoria::settings {
namespace {

using testing::GameKeyFile;
using testing::GameKeyText;
using testing::PutGameKeyFile;
using testing::ReadWholeFile;
using testing::TemporaryFolder;

enum class Operation { kStart, kSave, kAdvancePic };

struct CounterCase {
    const char* title;
    Operation operation;
    std::optional<std::string> fileBefore;  // nullopt: no key yet
    std::int32_t argument;                  // for kSave: the run counter to store
    std::int32_t result;                    // kStart: setCounter after (0 before); kAdvancePic: n
    std::string message;                    // empty: no error
    std::optional<std::string> fileAfter;   // nullopt: no key file afterwards
};

// Keeps the case's title in test listings instead of a dump of its bytes.
void PrintTo(const CounterCase& c, std::ostream* out) {
    *out << c.title;
}

std::string Set(const char* data) {
    return std::string("\"Set\"=") + data;
}
std::string Pic(const char* data) {
    return std::string("\"Pic\"=") + data;
}
std::string Key(const std::string& set, const std::string& pic) {
    return GameKeyText({set, pic});
}

const char* const kSetFailed = "Failed to set data for 'Set'";
const char* const kSetMissing = "Failed to get data for 'Set'";

const std::string kNewKey = Key(Set("dword:00000001"), Pic("dword:00000000"));

std::string StartCaseKey(const char* setData) {
    return Key(Set(setData), Pic("dword:00000007"));
}

const std::vector<CounterCase> kCases = {
    // clang-format off
    {"Set with data not understood", Operation::kStart, StartCaseKey("dword:5x"), 0, 0,
     kSetMissing, StartCaseKey("dword:5x")},
    {"file not in the format", Operation::kStart, std::string("Set=5\n"), 0, 0, kSetMissing,
     std::string("Set=5\n")},
    {"empty file", Operation::kStart, std::string(), 0, 0, kSetMissing, std::string()},
    // clang-format on
};

class RunCountersOnFile : public ::testing::TestWithParam<CounterCase> {
  protected:
    TemporaryFolder config_;
    FileSettingsStore store_{config_.Path()};
};

TEST_P(RunCountersOnFile, TurnsTheStoredFileIntoTheExpectedOne) {
    const CounterCase& c = GetParam();
    PutGameKeyFile(config_.Path(), c.fileBefore);

    std::int32_t result = 0;
    std::string message;
    try {
        switch (c.operation) {
            case Operation::kStart:
                StartRunCounter(store_, result);
                break;
            case Operation::kSave:
                SaveRunCounter(store_, c.argument);
                break;
            case Operation::kAdvancePic:
                result = AdvancePicCounter(store_);
                break;
        }
    } catch (const SettingsError& error) {
        message = error.what();
    }

    EXPECT_EQ(message, c.message);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(ReadWholeFile(GameKeyFile(config_.Path())), c.fileAfter);
}

// Test names from the case titles.
std::string CaseName(const ::testing::TestParamInfo<CounterCase>& param) {
    std::string name;
    for (const char* p = param.param.title; *p != '\0'; ++p) {
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    }
    return name + "_" + std::to_string(param.index);
}

INSTANTIATE_TEST_SUITE_P(Cases, RunCountersOnFile, ::testing::ValuesIn(kCases), CaseName);

TEST(RunCountersFirstRun, CreatesAConfigFolderThatDoesNotExistYet) {
    TemporaryFolder base;
    const std::string config = base.Path() + "/not/yet/config";
    FileSettingsStore store(config);
    std::int32_t setCounter = 0;

    StartRunCounter(store, setCounter);

    EXPECT_EQ(setCounter, 1);
    EXPECT_EQ(ReadWholeFile(GameKeyFile(config)), kNewKey);
    struct stat status {};
    ASSERT_EQ(stat(GameKeyFile(config).c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777U, 0600U);
    ASSERT_EQ(stat((config + "/KORBELIN").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777U, 0700U);
}

TEST(RunCountersFirstRun, WithoutAConfigFolderTheFirstWriteFails) {
    FileSettingsStore store("");
    std::int32_t setCounter = 0;
    try {
        StartRunCounter(store, setCounter);
        ADD_FAILURE() << "a store without a folder took a write";
    } catch (const SettingsError& error) {
        EXPECT_STREQ(error.what(), kSetFailed);
    }
    EXPECT_EQ(setCounter, 0);
}

TEST(RunCountersOnHandEditedFile, KeepsEverythingButTheValueItWrites) {
    TemporaryFolder config;
    FileSettingsStore store(config.Path());
    const std::string before =
        "Windows Registry Editor Version 5.00\r\n"
        "\r\n"
        "; written by hand\r\n"
        "[HKEY_CURRENT_USER\\SOFTWARE\\KORBELIN\\Other]\r\n"
        "\"Set\"=dword:00000050\r\n"
        "\r\n"
        "[HKEY_CURRENT_USER\\SOFTWARE\\KORBELIN\\ZENTHORIA]\r\n"
        "\"Volume\"=\"loud\"\r\n"
        "\"Set\"=dword:00000009\r\n"
        "something odd \x01\x02\r\n"
        "\"Pic\"=dword:00000002\r\n";
    PutGameKeyFile(config.Path(), before);

    std::int32_t setCounter = 0;
    StartRunCounter(store, setCounter);
    EXPECT_EQ(AdvancePicCounter(store), 3);

    std::string expected = before;
    expected.replace(expected.find("\"Set\"=dword:00000009"), 20, "\"Set\"=dword:0000000a");
    expected.replace(expected.find("\"Pic\"=dword:00000002"), 20, "\"Pic\"=dword:00000003");
    EXPECT_EQ(setCounter, 10);
    EXPECT_EQ(ReadWholeFile(GameKeyFile(config.Path())), expected);
}

}  // namespace
}  // namespace zenthoria::settings
