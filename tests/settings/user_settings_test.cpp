/*
 * Checks where the player's settings live and that the run counters end up there. The folder rules
 * are tested as a plain function of two strings, without touching the environment. The other tests
 * go through OpenUserSettings, which depends on the environment, so each runs in a forked child
 * and hands its result back as text.
 */
#include "settings/user_settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "child_process.h"
#include "key_file_helpers.h"
#include "settings/run_counters.h"
#include "settings/settings_error.h"
#include "settings/user_config_dir.h"
#include "temporary_folder.h"

namespace zenthoria::settings {
namespace {

using test_support::GameKeyFile;
using test_support::ReadWholeFile;
using test_support::RunInChild;
using test_support::TemporaryFolder;

TEST(UserConfigDir, FollowsTheXdgRules) {
    struct Case {
        const char* xdgConfigHome;
        const char* home;
        std::string expected;
    };
    // An absolute first value wins even without a home. Unset, empty or relative, it gives way to
    // the home folder plus "/.config", where a trailing slash is not doubled: "/home/p/" gives
    // "/home/p/.config". A home that is empty, relative or unset leaves no folder, shown by an
    // empty result.
    const std::vector<Case> cases = {
        {"/x/config", "/home/p", "/x/config"},
        {"/x/config", nullptr, "/x/config"},
        {nullptr, "/home/p", "/home/p/.config"},
        {"", "/home/p/", "/home/p/.config"},
        {"relative/config", "/home/p", "/home/p/.config"},
        {nullptr, "/", "/.config"},
        {nullptr, "", ""},
        {nullptr, "relative", ""},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        // A null pointer cannot be made into a std::string, so unset values get a label.
        SCOPED_TRACE(std::string(c.xdgConfigHome ? c.xdgConfigHome : "(unset)") + " " +
                     (c.home ? c.home : "(unset)"));
        EXPECT_EQ(ResolveUserConfigDir(c.xdgConfigHome, c.home), c.expected);
    }
}

// The environment is changed in a child, so other tests never see it.
TEST(UserSettings, KeepsTheCountersInTheUsersConfigFolder) {
    TemporaryFolder config;
    const test_support::ChildOutcome outcome = RunInChild([&] {
        setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
        std::int32_t setCounter = 0;
        StartRunCounter(*OpenUserSettings(), setCounter);
        return std::to_string(setCounter);
    });
    EXPECT_EQ(outcome.output, "1");
    // The parent reads the file after the child has ended, so the values were really stored: a
    // first start leaves "Set" at 1 and "Pic" at 0.
    EXPECT_EQ(ReadWholeFile(GameKeyFile(config.Path())),
              test_support::GameKeyText({"\"Set\"=dword:00000001", "\"Pic\"=dword:00000000"}));
}

TEST(UserSettings, WithoutAnyConfigFolderTheFirstWriteFails) {
    const test_support::ChildOutcome outcome = RunInChild([] {
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("HOME");
        std::int32_t setCounter = 0;
        // Caught inside the child, since an escaping exception would only give exit code 1 and
        // lose the message.
        try {
            StartRunCounter(*OpenUserSettings(), setCounter);
        } catch (const SettingsError& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    });
    EXPECT_EQ(outcome.output, "Failed to set data for 'Set'");
}

}  // namespace
}  // namespace zenthoria::settings
