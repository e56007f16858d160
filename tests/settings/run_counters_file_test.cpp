// The three operations on what only the settings file can hold: lines it does not understand,
// hex(4) values, links, its folder, and the rest of a file edited by hand. The cases every store
// shares are in run_counters_store_test.cpp.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "key_file_helpers.h"
#include "run_counter_operations.h"
#include "settings/file_settings_store.h"
#include "settings/run_counters.h"
#include "temporary_folder.h"

namespace zenthoria::settings {
namespace {

using test_support::GameKeyFile;
using test_support::GameKeyFolder;
using test_support::GameKeyText;
using test_support::PutGameKeyFile;
using test_support::ReadWholeFile;
using test_support::TemporaryFolder;
using test_support::WriteWholeFile;
using testing::MessageOf;
using testing::Operation;

// How the user keeps the key's file.
enum class KeptAs {
    kPlainFile,
    kLinkIntoOtherFolder,  // the key's file is a relative symbolic link, as dotfile managers make
};

// One row compares the whole file text before and after. No file and an empty file are different
// things: nullopt means there is no key yet, while an empty file is a key that exists but has no
// Set, so start reports Set as missing instead of creating it.
struct CounterCase {
    const char* title;
    Operation operation;
    std::optional<std::string> fileBefore;  // nullopt: no key yet
    std::int32_t argument;                  // for kSave: the run counter to store
    std::int32_t result;                    // kStart: setCounter after (0 before); kAdvancePic: n
    std::string message;                    // empty: no error
    std::optional<std::string> fileAfter;   // nullopt: no key file afterwards
    KeptAs keptAs = KeptAs::kPlainFile;
};

// Keeps the case's title in test listings instead of a dump of its bytes.
void PrintTo(const CounterCase& c, std::ostream* out) {
    *out << c.title;
}

// The data goes in as given, without checks, so rows can also build malformed lines such as
// dword:5x.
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
const char* const kSetWrongType = "Invalid data type for 'Set'";
const char* const kPicMissing = "Failed to get data for 'Pic'";

// What a first start leaves behind: run counter 1 and picture counter 0, from which the first
// AdvancePicCounter gives 1.
const std::string kNewKey = Key(Set("dword:00000001"), Pic("dword:00000000"));

// The same key under the header of the older export format.
std::string OlderExportKey(const std::string& set, const std::string& pic) {
    return "REGEDIT4\n\n[HKEY_CURRENT_USER\\SOFTWARE\\KORBELIN\\ZENTHORIA]\n" + set + "\n" + pic +
           "\n";
}

std::string StartCaseKey(const char* setData) {
    // Pic stays 7 in the expected text, which shows that start leaves the picture counter alone.
    return Key(Set(setData), Pic("dword:00000007"));
}
std::string PicCaseKey(const char* picData) {
    return Key(Set("dword:00000005"), Pic(picData));
}

// Numbers after dword: are hexadecimal, and hex(...) lists bytes lowest first. So
// hex(4):0f,00,00,00 is 15, and advancing it stores 16 as dword:00000010; saving 101 stores
// dword:00000065. Data that cannot be parsed and data longer than four bytes both report Set as
// missing, while the two bytes of hex(2) fit and report a wrong type. In the failing rows the file
// must come back byte for byte.
const std::vector<CounterCase> kCases = {
    // clang-format off
    {"Set with data not understood", Operation::kStart, StartCaseKey("dword:5x"), 0, 0,
     kSetMissing, StartCaseKey("dword:5x")},
    {"file not in the format", Operation::kStart, std::string("Set=5\n"), 0, 0, kSetMissing,
     std::string("Set=5\n")},
    {"empty file", Operation::kStart, std::string(), 0, 0, kSetMissing, std::string()},
    {"Set as hex(4), the DWORD of other editors, is rewritten as dword", Operation::kStart,
     StartCaseKey("hex(4):05,00,00,00"), 0, 6, "", StartCaseKey("dword:00000006")},
    {"Set as hex(4) of five bytes", Operation::kStart, StartCaseKey("hex(4):05,00,00,00,00"), 0, 0,
     kSetMissing, StartCaseKey("hex(4):05,00,00,00,00")},
    {"Set as hex(2), expandable text of two bytes", Operation::kStart, StartCaseKey("hex(2):35,00"),
     0, 0, kSetWrongType, StartCaseKey("hex(2):35,00")},
    {"Pic as hex(4)", Operation::kAdvancePic, PicCaseKey("hex(4):0f,00,00,00"), 0, 16, "",
     PicCaseKey("dword:00000010")},
    {"REGEDIT4 file is read and keeps its one header", Operation::kStart,
     OlderExportKey(Set("dword:00000009"), Pic("dword:00000002")), 0, 10, "",
     OlderExportKey(Set("dword:0000000a"), Pic("dword:00000002"))},
    {"save to a REGEDIT4 file", Operation::kSave,
     OlderExportKey(Set("dword:00000009"), Pic("dword:00000002")), 12, 0, "",
     OlderExportKey(Set("dword:0000000c"), Pic("dword:00000002"))},
    {"start through a symbolic link", Operation::kStart, StartCaseKey("dword:00000009"), 0, 10, "",
     StartCaseKey("dword:0000000a"), KeptAs::kLinkIntoOtherFolder},
    {"save through a symbolic link", Operation::kSave, PicCaseKey("dword:00000003"), 101, 0, "",
     Key(Set("dword:00000065"), Pic("dword:00000003")), KeptAs::kLinkIntoOtherFolder},
    {"Pic through a symbolic link", Operation::kAdvancePic, PicCaseKey("dword:00000002"), 0, 3, "",
     PicCaseKey("dword:00000003"), KeptAs::kLinkIntoOtherFolder},
    // clang-format on
};

class RunCountersOnFile : public ::testing::TestWithParam<CounterCase> {
  protected:
    // Where a linked key file really lives, outside the key's own folder.
    std::string LinkedFolder() const { return config_.Path() + "/dotfiles"; }
    std::string LinkedFile() const { return LinkedFolder() + "/zenthoria.reg"; }

    void PutKeyFile(const CounterCase& c) {
        if (c.keptAs == KeptAs::kPlainFile) {
            PutGameKeyFile(config_.Path(), c.fileBefore);
            return;
        }
        std::filesystem::create_directories(LinkedFolder());
        if (c.fileBefore) {
            WriteWholeFile(LinkedFile(), *c.fileBefore);
        }
        std::filesystem::create_directories(GameKeyFolder(config_.Path()));
        // A relative target is resolved from the folder that holds the link, not from the working
        // directory. From the key's folder, one level below the config folder, ../dotfiles leads
        // to LinkedFolder().
        std::filesystem::create_symlink("../dotfiles/zenthoria.reg", GameKeyFile(config_.Path()));
    }

    // The link still stands, and its target took the writes with nothing left beside it.
    void ExpectLinkKept(const CounterCase& c) {
        if (c.keptAs == KeptAs::kPlainFile) {
            return;
        }
        // Renaming a new file over the link's own path would leave a plain file there and the old
        // text in the target. This check and the next catch the two halves of that.
        EXPECT_TRUE(std::filesystem::is_symlink(GameKeyFile(config_.Path())));
        EXPECT_EQ(ReadWholeFile(LinkedFile()), c.fileAfter);
        std::vector<std::string> linkedFolderEntries;
        for (const auto& entry : std::filesystem::directory_iterator(LinkedFolder())) {
            linkedFolderEntries.push_back(entry.path().filename().string());
        }
        // One exact entry means that no temporary or lock file was left in the target's folder. It
        // also keeps the comparison free of the unspecified order of directory_iterator.
        EXPECT_EQ(linkedFolderEntries, std::vector<std::string>{"zenthoria.reg"});
    }

    // Declared before store_, whose initializer takes the path from it; members are built in
    // declaration order and destroyed in reverse, so the store goes before its folder.
    TemporaryFolder config_;
    FileSettingsStore store_{config_.Path()};
};

TEST_P(RunCountersOnFile, TurnsTheStoredFileIntoTheExpectedOne) {
    const CounterCase& c = GetParam();
    PutKeyFile(c);

    std::int32_t result = 0;
    const std::string message = testing::RunOperation(store_, c.operation, result, c.argument);

    EXPECT_EQ(message, c.message);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(ReadWholeFile(GameKeyFile(config_.Path())), c.fileAfter);
    ExpectLinkKept(c);
}

// Test names from the case titles.
std::string CaseName(const ::testing::TestParamInfo<CounterCase>& param) {
    // GoogleTest accepts only letters, digits and underscores here, and names must be unique.
    // Other characters become underscores, and the index parts titles that then look alike: "Pic
    // as hex(4)" at index 6 becomes Pic_as_hex_4__6.
    std::string name;
    for (const char* p = param.param.title; *p != '\0'; ++p) {
        // isalnum is undefined for negative values, which a plain char may hold, hence the cast.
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
    // The mask drops the file type bits. The file must be readable and writable by its owner
    // alone, and the folder below open to the owner alone.
    EXPECT_EQ(status.st_mode & 0777U, 0600U);
    ASSERT_EQ(stat((config + "/KORBELIN").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777U, 0700U);
}

TEST(RunCountersFirstRun, WithoutAConfigFolderTheFirstWriteFails) {
    FileSettingsStore store("");
    std::int32_t setCounter = 0;
    EXPECT_EQ(MessageOf([&] { StartRunCounter(store, setCounter); }), kSetFailed);
    EXPECT_EQ(setCounter, 0);
}

TEST(RunCountersOnHandEditedFile, KeepsEverythingButTheValueItWrites) {
    TemporaryFolder config;
    FileSettingsStore store(config.Path());
    // Traps around the two values: another key with its own Set, a comment, CRLF line ends, an
    // unrelated value, and a line with control bytes between Set and Pic. None of them may change.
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
    // The old and new lines are both 20 characters: 6 for "Set"= with its quotes, 6 for dword: and
    // 8 digits. The search includes the number because the other key's Set line comes first and
    // holds 00000050.
    expected.replace(expected.find("\"Set\"=dword:00000009"), 20, "\"Set\"=dword:0000000a");
    expected.replace(expected.find("\"Pic\"=dword:00000002"), 20, "\"Pic\"=dword:00000003");
    EXPECT_EQ(setCounter, 10);
    EXPECT_EQ(ReadWholeFile(GameKeyFile(config.Path())), expected);
}

}  // namespace
}  // namespace zenthoria::settings
