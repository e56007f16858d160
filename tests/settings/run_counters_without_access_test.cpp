// A key the player cannot both read and write counts as missing, and nothing stored changes.
// The operations run in a child that is not root, since permission bits do not bind root.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "child_process.h"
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
using test_support::kUnprivilegedId;
using test_support::PutGameKeyFile;
using test_support::ReadWholeFile;
using test_support::RunInChild;
using test_support::TemporaryFolder;
using testing::MessageOf;

// What the three operations report, one after another, as the game would run them.
std::string RunTheOperations(const std::string& configDir) {
    // Shared by the three calls, so the later ones meet whatever the failed start left behind.
    FileSettingsStore store(configDir);
    std::int32_t setCounter = 0;
    // Each call is wrapped on its own, so a failure here becomes text and the next operation still
    // runs.
    const std::string start = MessageOf([&] { StartRunCounter(store, setCounter); });
    const std::string save = MessageOf([&] { SaveRunCounter(store, 7); });
    const std::string pic = MessageOf([&] { AdvancePicCounter(store); });
    return start + " / " + std::to_string(setCounter) + " / " + save + " / " + pic;
}

// Gives the path to the user the child will become. Without root nothing needs to change, as the
// caller already owns what it made and the child keeps the caller's id.
void HandOver(const std::string& path) {
    if (geteuid() == 0) {
        ASSERT_EQ(chown(path.c_str(), kUnprivilegedId, kUnprivilegedId), 0) << path;
    }
}

TEST(RunCountersWithoutAccess, KeyCountsAsMissingAndStaysAsItWas) {
    struct Case {
        const char* title;
        bool keyFileExists;
        mode_t fileMode;
        mode_t folderMode;
    };
    // The child owns file and folder, so the owner digit decides. 0444 can be read but not
    // written, 0222 the reverse, and either lack is enough. With the folder at 0500 a file of 0600
    // could itself be opened both ways, yet no new file can be made beside it, so it counts as
    // missing too.
    const std::vector<Case> cases = {
        {"file read-only", true, 0444, 0700},
        {"file write-only", true, 0222, 0700},
        {"file without any access", true, 0000, 0700},
        {"folder read-only", true, 0600, 0500},
        {"folder read-only, no key yet", false, 0600, 0500},
    };
    const std::string stored = GameKeyText({"\"Set\"=dword:00000005", "\"Pic\"=dword:00000003"});
    // The 0 is the set counter, which a failed start leaves untouched. The picture counter fails
    // on the read, before it has a value to advance.
    const std::string expected =
        "Failed to set data for 'Set' / 0 / Failed to set data for 'Set' / Failed to get data for "
        "'Pic'";

    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        TemporaryFolder config;
        const std::string folder = GameKeyFolder(config.Path());
        const std::string file = GameKeyFile(config.Path());
        PutGameKeyFile(config.Path(), stored);
        // Ownership changes while all three paths exist, hence before the removal below and before
        // the modes are tightened.
        HandOver(config.Path());
        HandOver(folder);
        HandOver(file);
        if (!c.keyFileExists) {
            std::filesystem::remove(file);
        }
        chmod(file.c_str(), c.fileMode);
        chmod(folder.c_str(), c.folderMode);

        const test_support::ChildOutcome outcome =
            RunInChild([&] { return RunTheOperations(config.Path()); }, true);

        // Exit code 1 would mean an exception escaped, 2 that root could not be given up.
        EXPECT_EQ(outcome.exitCode, 0);
        EXPECT_EQ(outcome.output, expected);
        // Access comes back before the checks: without root, the parent could not read a file left
        // at 0222 or 0000 either.
        chmod(folder.c_str(), 0700);
        chmod(file.c_str(), 0600);
        EXPECT_EQ(ReadWholeFile(file), c.keyFileExists ? std::optional(stored) : std::nullopt);
        // Counting the entries also catches a leftover temporary file, which comparing the key's
        // file alone would miss.
        const auto entries = std::distance(std::filesystem::directory_iterator(folder),
                                           std::filesystem::directory_iterator());
        EXPECT_EQ(entries, c.keyFileExists ? 1 : 0) << "something was left in the key's folder";
    }
}

}  // namespace
}  // namespace zenthoria::settings
