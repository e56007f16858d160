/*
 * Tests the settings store that keeps a key in a file, on the real file system. Most cases lay out
 * the game key's file in a temporary folder, open or create the key through the store, and then
 * compare query results, the file's text, its permissions or its inode. The mapping from key paths
 * to file names is checked by itself, without touching any file. A key keeps other processes out
 * from its opening to its close, which the last case shows with a child process and two pipes.
 */
#include "settings/file_settings_store.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "child_process.h"
#include "key_file_helpers.h"
#include "settings/key_file_location.h"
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

// Asks with room for four bytes and gives nullopt for a missing value, another type or another
// length, so that none of these passes for a number. The bytes are joined lowest first: 05 00 00
// 00 gives 5, and fc ff ff ff gives -4.
std::optional<std::int32_t> DwordOf(SettingsKey& key, std::string_view name) {
    const QueryResult result = key.Query(name, 4);
    if (result.status != QueryStatus::kOk || result.type != ValueType::kDword ||
        result.data.size() != 4) {
        return std::nullopt;
    }
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        bits |= static_cast<std::uint32_t>(result.data[i]) << (8 * i);
    }
    return static_cast<std::int32_t>(bits);
}

// A file that is replaced by another changes its inode, one rewritten in place keeps it. A failed
// stat gives 0.
ino_t InodeOf(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

TEST(KeyFileLocation, MapsKeysBelowSoftwareToFilesBelowTheConfigFolder) {
    const std::optional<KeyFileLocation> game = LocateKeyFile("/c", kGameKeyPath);
    ASSERT_TRUE(game);
    EXPECT_EQ(game->folder, "/c/KORBELIN");
    EXPECT_EQ(game->fileName, "ZENTHORIA.reg");
    EXPECT_EQ(game->keyName, "HKEY_CURRENT_USER\\SOFTWARE\\KORBELIN\\ZENTHORIA");

    // SOFTWARE is matched without regard to case, and a key directly below it needs no folder of
    // its own.
    const std::optional<KeyFileLocation> shallow = LocateKeyFile("/c", "software\\A");
    ASSERT_TRUE(shallow);
    EXPECT_EQ(shallow->folder, "/c");
    EXPECT_EQ(shallow->fileName, "A.reg");

    // These have no absolute folder, no key below SOFTWARE, or a part that cannot be a plain file
    // name: empty, "..", or holding a slash or a NUL. The length of 12 keeps the NUL and the B
    // behind it, where a plain C string would end after the A.
    const std::vector<std::pair<std::string, std::string>> unusable = {
        {"", "SOFTWARE\\A"},       {"relative", "SOFTWARE\\A"},
        {"/c", "SOFTWARE"},        {"/c", "SYSTEM\\A"},
        {"/c", "\\SOFTWARE\\A"},   {"/c", "SOFTWARE\\\\A"},
        {"/c", "SOFTWARE\\..\\A"}, {"/c", "SOFTWARE\\a/b"},
        {"/c", "SOFTWARE\\A\\"},   {"/c", std::string("SOFTWARE\\A\0B", 12)},
    };
    for (const auto& [configDir, keyPath] : unusable) {
        EXPECT_FALSE(LocateKeyFile(configDir, keyPath)) << configDir << " " << keyPath;
    }
}

// GoogleTest builds a new fixture for each case, so no file is carried from one case to the next.
// The folder must stay declared before the store, which is initialised from its path.
class FileSettingsStoreTest : public ::testing::Test {
  protected:
    std::string KeyFile() const { return GameKeyFile(config_.Path()); }
    std::string KeyFolder() const { return GameKeyFolder(config_.Path()); }

    TemporaryFolder config_;
    FileSettingsStore store_{config_.Path()};
};

TEST_F(FileSettingsStoreTest, OpeningAMissingKeyFailsAndCreatesNothing) {
    EXPECT_EQ(store_.OpenKey(kGameKeyPath), nullptr);
    // The file would lie one folder deeper, so an empty configuration folder also rules out a key
    // folder made on the way.
    EXPECT_TRUE(std::filesystem::is_empty(config_.Path()));
}

TEST_F(FileSettingsStoreTest, CreatingAKeyThatExistsOpensItUnchanged) {
    // The junk line is no value, so it shows that creating keeps the whole text and not just the
    // values it can read.
    const std::string stored = GameKeyText({"\"Set\"=dword:00000005", "junk"});
    PutGameKeyFile(config_.Path(), stored);
    const std::unique_ptr<SettingsKey> key = store_.CreateKey(kGameKeyPath);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(DwordOf(*key, "Set"), 5);
    EXPECT_EQ(ReadWholeFile(KeyFile()), stored);
}

// A new key's file is written once: with its first values, or empty when it is closed without
// any, so that it exists afterwards as a created registry key does.
TEST_F(FileSettingsStoreTest, ACreatedKeyIsWrittenWithItsFirstValuesOrEmptyAtClose) {
    {
        const std::unique_ptr<SettingsKey> key = store_.CreateKey(kGameKeyPath);
        ASSERT_NE(key, nullptr);
        const std::array<DwordValue, 2> values{DwordValue{"Set", 1U}, DwordValue{"Pic", 0U}};
        // Both values go in one call, and the file must list them in the order given here.
        EXPECT_EQ(key->SetDwords(values), 2U);
        EXPECT_EQ(ReadWholeFile(KeyFile()),
                  GameKeyText({"\"Set\"=dword:00000001", "\"Pic\"=dword:00000000"}));
    }
    std::filesystem::remove(KeyFile());
    // The returned key is a temporary that is destroyed, and so closed, within this statement;
    // that close writes the file read next.
    ASSERT_NE(store_.CreateKey(kGameKeyPath), nullptr);
    EXPECT_EQ(ReadWholeFile(KeyFile()), GameKeyText({}));
}

TEST_F(FileSettingsStoreTest, QueryTellsTypeAndSizeAsTheRegistryDoes) {
    PutGameKeyFile(config_.Path(), GameKeyText({"\"Text\"=\"abcd\"", "\"Raw\"=hex:01,02"}));
    const std::unique_ptr<SettingsKey> key = store_.OpenKey(kGameKeyPath);
    ASSERT_NE(key, nullptr);

    // "abcd" takes five bytes with its NUL, one more than the capacity of 4. The caller learns
    // type and size but gets no part of the data.
    const QueryResult text = key->Query("Text", 4);
    EXPECT_EQ(text.status, QueryStatus::kMoreData);
    EXPECT_EQ(text.type, ValueType::kString);
    EXPECT_EQ(text.size, 5U);
    EXPECT_TRUE(text.data.empty());

    const QueryResult raw = key->Query("Raw", 4);
    EXPECT_EQ(raw.status, QueryStatus::kOk);
    EXPECT_EQ(raw.type, ValueType::kBinary);
    EXPECT_EQ(raw.data, (std::vector<std::uint8_t>{1, 2}));

    EXPECT_EQ(key->Query("None", 4).status, QueryStatus::kNotFound);

    // After Close the object still exists but its calls fail, and a query says kFailed rather than
    // kNotFound.
    key->Close();
    EXPECT_EQ(key->Query("Raw", 4).status, QueryStatus::kFailed);
    EXPECT_FALSE(key->SetDword("Raw", 1));
}

TEST_F(FileSettingsStoreTest, AWriteReplacesTheFileAndKeepsItsPermissions) {
    PutGameKeyFile(config_.Path(), GameKeyText({"\"Set\"=dword:00000005"}));
    // A replacing file is a new one with permissions of its own, so this mode survives only if the
    // store carries it over.
    ASSERT_EQ(chmod(KeyFile().c_str(), 0640), 0);
    const ino_t before = InodeOf(KeyFile());
    {
        const std::unique_ptr<SettingsKey> key = store_.OpenKey(kGameKeyPath);
        ASSERT_NE(key, nullptr);
        ASSERT_TRUE(key->SetDword("Set", 6));
        EXPECT_EQ(DwordOf(*key, "Set"), 6) << "the open key sees its own write";
    }
    EXPECT_NE(InodeOf(KeyFile()), before) << "written in place, not replaced";
    struct stat status {};
    ASSERT_EQ(stat(KeyFile().c_str(), &status), 0);
    // The mask removes the file type, which st_mode holds next to the permission bits.
    EXPECT_EQ(status.st_mode & 07777U, 0640U);
    EXPECT_EQ(ReadWholeFile(KeyFile()), GameKeyText({"\"Set\"=dword:00000006"}));
}

TEST_F(FileSettingsStoreTest, AKeyDeletedWhileOpenTakesNoWrites) {
    PutGameKeyFile(config_.Path(), GameKeyText({"\"Set\"=dword:00000005"}));
    const std::unique_ptr<SettingsKey> key = store_.OpenKey(kGameKeyPath);
    ASSERT_NE(key, nullptr);
    std::filesystem::remove(KeyFile());
    // A write that made the file anew would bring the deleted key back.
    EXPECT_FALSE(key->SetDword("Set", 6));
    EXPECT_FALSE(std::filesystem::exists(KeyFile()));
}

TEST_F(FileSettingsStoreTest, AFileUpToTheSizeLimitIsReadAndALargerOneIsLeftAlone) {
    const std::string value = "\"Set\"=dword:00000005\n";
    std::string atLimit = GameKeyText({});
    // The 2 stands for the semicolon and the final line end; the x characters fill what is left,
    // so the text meets the limit to the byte. The semicolon makes the filler a comment line that
    // reading passes over.
    atLimit +=
        value + ";" +
        std::string(FileSettingsStore::kMaxFileSize - atLimit.size() - value.size() - 2, 'x') +
        "\n";
    ASSERT_EQ(atLimit.size(), FileSettingsStore::kMaxFileSize);
    PutGameKeyFile(config_.Path(), atLimit);
    {
        // The inner scope closes this key before the file is laid out again and opened a second
        // time.
        const std::unique_ptr<SettingsKey> key = store_.OpenKey(kGameKeyPath);
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(DwordOf(*key, "Set"), 5);
    }

    // One byte over the limit. The key still counts as existing and opens, but it shows no values
    // and refuses writes.
    const std::string overLimit = atLimit + "x";
    PutGameKeyFile(config_.Path(), overLimit);
    const std::unique_ptr<SettingsKey> key = store_.OpenKey(kGameKeyPath);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->Query("Set", 4).status, QueryStatus::kNotFound);
    EXPECT_FALSE(key->SetDword("Set", 6)) << "the write would lose the file's content";
    EXPECT_EQ(ReadWholeFile(KeyFile()), overLimit);
}

TEST_F(FileSettingsStoreTest, SomethingOtherThanAFileAtTheKeysPlaceIsNoKey) {
    std::filesystem::create_directories(KeyFolder());
    // A plain open of a FIFO for reading waits until somebody writes to it, so a store that did
    // not guard against this would hang here.
    ASSERT_EQ(mkfifo(KeyFile().c_str(), 0600), 0);
    EXPECT_EQ(store_.OpenKey(kGameKeyPath), nullptr) << "a FIFO";
    EXPECT_EQ(store_.CreateKey(kGameKeyPath), nullptr) << "a FIFO";

    std::filesystem::remove(KeyFile());
    std::filesystem::create_directory(KeyFile());
    EXPECT_EQ(store_.OpenKey(kGameKeyPath), nullptr) << "a folder";
    EXPECT_EQ(store_.CreateKey(kGameKeyPath), nullptr) << "a folder";
}

TEST_F(FileSettingsStoreTest, OpeningRemovesOnlyStaleTemporaryFilesOfTheKey) {
    PutGameKeyFile(config_.Path(), GameKeyText({"\"Set\"=dword:00000005"}));
    // A temporary file of this key is named by a dot, the key's file name, ".tmp-" and two
    // numbers.
    const std::string stale = KeyFolder() + "/.ZENTHORIA.reg.tmp-4242-1";
    // The first belongs to another key and the second only begins like this key's file; both must
    // survive.
    const std::vector<std::string> others = {KeyFolder() + "/.OTHER.reg.tmp-4242-1",
                                             KeyFolder() + "/ZENTHORIA.reg.bak"};
    WriteWholeFile(stale, "half a file");
    for (const std::string& other : others) {
        WriteWholeFile(other, "keep");
    }

    ASSERT_NE(store_.OpenKey(kGameKeyPath), nullptr);

    EXPECT_FALSE(std::filesystem::exists(stale));
    for (const std::string& other : others) {
        EXPECT_TRUE(std::filesystem::exists(other)) << other;
    }
}

// The child waits for the parent's key, then must see what the parent wrote under its lock.
TEST_F(FileSettingsStoreTest, AnOpenKeyShutsOutOtherProcessesUntilItIsClosed) {
    // Makes the file without a value "Set" and closes it again. A child that read too early would
    // therefore report '?' and not '7'.
    ASSERT_NE(store_.CreateKey(kGameKeyPath), nullptr);
    // One pipe carries the parent's start signal, the other the child's report of one character.
    std::array<int, 2> go{};
    std::array<int, 2> seen{};
    ASSERT_EQ(pipe(go.data()), 0);
    ASSERT_EQ(pipe(seen.data()), 0);
    // Forked before the parent opens its key, so the child shares no locked descriptor.
    const pid_t child = test_support::StartChild([&] {
        char signal = 0;
        if (read(go[0], &signal, 1) != 1) {
            return;
        }
        // This call has to wait for the parent's close. If it gave up and returned null, the child
        // would report '?'.
        const std::unique_ptr<SettingsKey> key = store_.OpenKey(kGameKeyPath);
        const std::optional<std::int32_t> value =
            key != nullptr ? DwordOf(*key, "Set") : std::nullopt;
        // One character is enough for the numbers 0 to 9: 7 is sent as '7'.
        const char report = value ? static_cast<char>('0' + *value) : '?';
        if (write(seen[1], &report, 1) != 1) {
            throw std::runtime_error("cannot report");
        }
    });
    close(go[0]);
    // With this copy closed, only the child can write to the pipe, so the read below ends instead
    // of waiting forever if the child goes without reporting.
    close(seen[1]);

    std::unique_ptr<SettingsKey> key = store_.OpenKey(kGameKeyPath);
    ASSERT_NE(key, nullptr);
    ASSERT_EQ(write(go[1], "g", 1), 1);
    // Silence is the expected result: poll gives 0 after 300 milliseconds with nothing to read,
    // and 1 as soon as the child has reported.
    pollfd waitForChild{seen[0], POLLIN, 0};
    EXPECT_EQ(poll(&waitForChild, 1, 300), 0) << "the child got in while the key was open";
    ASSERT_TRUE(key->SetDword("Set", 7));
    // Must come before the blocking read: the child reports only after this key is closed, so the
    // two would otherwise wait for each other.
    key.reset();

    char report = 0;
    EXPECT_EQ(read(seen[0], &report, 1), 1);
    EXPECT_EQ(report, '7');
    close(go[1]);
    close(seen[0]);
    EXPECT_EQ(test_support::WaitForChild(child), 0);
}

}  // namespace
}  // namespace zenthoria::settings
