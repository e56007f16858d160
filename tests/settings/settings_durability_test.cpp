// Two copies of the game at once, and copies killed in the middle of a write: the file must
// always be whole and hold both counters.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "child_process.h"
#include "key_file_helpers.h"
#include "settings/file_settings_store.h"
#include "settings/registry_export_document.h"
#include "settings/run_counters.h"
#include "temporary_folder.h"

namespace zenthoria::settings {
namespace {

using test_support::GameKeyFile;
using test_support::GameKeyFolder;
using test_support::GameKeyText;
using test_support::ReadWholeFile;
using test_support::StartChild;
using test_support::TemporaryFolder;
using test_support::WaitForChild;

struct Counters {
    std::int32_t set = 0;
    std::int32_t pic = 0;
};

std::optional<std::int32_t> DwordIn(const RegistryExportDocument& document, const char* name) {
    const std::optional<StoredValue> value = document.Find(name);
    if (!value || value->type != ValueType::kDword || value->data.size() != 4) {
        return std::nullopt;
    }
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        bits |= static_cast<std::uint32_t>(value->data[i]) << (8 * i);
    }
    return static_cast<std::int32_t>(bits);
}

std::string DwordLine(const char* name, std::int32_t value) {
    std::array<char, 32> line{};
    std::snprintf(line.data(), line.size(), "\"%s\"=dword:%08x", name,
                  static_cast<unsigned>(value));
    return line.data();
}

// The counters, when the key's file is exactly a key with the two of them and nothing else.
std::optional<Counters> WholeKeyFile(const std::string& configDir) {
    const std::optional<std::string> text = ReadWholeFile(GameKeyFile(configDir));
    if (!text) {
        return std::nullopt;
    }
    const RegistryExportDocument document(*text, "HKEY_CURRENT_USER\\" + std::string(kGameKeyPath));
    const std::optional<std::int32_t> set = DwordIn(document, "Set");
    const std::optional<std::int32_t> pic = DwordIn(document, "Pic");
    if (!set || !pic || *text != GameKeyText({DwordLine("Set", *set), DwordLine("Pic", *pic)})) {
        return std::nullopt;
    }
    return Counters{*set, *pic};
}

std::size_t TemporaryFilesIn(const std::string& folder) {
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().rfind(".ZENTHORIA.reg.tmp-", 0) == 0) {
            ++count;
        }
    }
    return count;
}

class SettingsDurability : public ::testing::Test {
  protected:
    void SetUp() override {
        std::int32_t setCounter = 0;
        StartRunCounter(store_, setCounter);
    }

    TemporaryFolder config_;
    FileSettingsStore store_{config_.Path()};
};

TEST_F(SettingsDurability, TwoCopiesOfTheGameNeverLoseAValue) {
    constexpr int kRounds = 500;
    std::vector<pid_t> copies;
    for (int copy = 1; copy <= 2; ++copy) {
        copies.push_back(StartChild([this, copy] {
            for (int round = 0; round < kRounds; ++round) {
                AdvancePicCounter(store_);
                SaveRunCounter(store_, copy * 1000 + round);
            }
        }));
    }
    for (const pid_t copy : copies) {
        EXPECT_EQ(WaitForChild(copy), 0);
    }

    const std::optional<Counters> counters = WholeKeyFile(config_.Path());
    ASSERT_TRUE(counters);
    EXPECT_TRUE(counters->set == 1000 + kRounds - 1 || counters->set == 2000 + kRounds - 1)
        << counters->set;
    // Each advance holds the lock from read to write, so none of the 1000 is lost:
    // 1000 = 62 * 16 + 8 showings from 0.
    EXPECT_EQ(counters->pic, 8);
}

TEST_F(SettingsDurability, KillingTheGameAtAnyMomentLeavesAWholeFile) {
    constexpr int kKills = 300;
    std::mt19937 random(20240611);  // fixed, so a failing run can be repeated
    std::uniform_int_distribution<int> delayMicroseconds(0, 4000);
    int killedMidWrite = 0;

    for (int kill = 0; kill < kKills; ++kill) {
        const pid_t game = StartChild([this] {
            for (std::int32_t run = 0;; ++run) {
                AdvancePicCounter(store_);
                SaveRunCounter(store_, run);
            }
        });
        usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        ::kill(game, SIGKILL);
        const int status = WaitForChild(game);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the game stopped on its own, status " << status;

        const std::optional<Counters> counters = WholeKeyFile(config_.Path());
        ASSERT_TRUE(counters) << "after kill " << kill << ":\n"
                              << ReadWholeFile(GameKeyFile(config_.Path())).value_or("(none)");
        ASSERT_GE(counters->pic, 0);
        ASSERT_LE(counters->pic, 16);
        killedMidWrite += TemporaryFilesIn(GameKeyFolder(config_.Path())) > 0 ? 1 : 0;
    }

    ASSERT_NE(store_.OpenKey(kGameKeyPath), nullptr);
    EXPECT_EQ(TemporaryFilesIn(GameKeyFolder(config_.Path())), 0U)
        << "opening the key leaves no stale temporary file";
    RecordProperty("killed_mid_write", killedMidWrite);
}

// A first start writes both counters at once: a start killed at any moment leaves no file, or one
// that holds both, never a "Set" without the "Pic" that every reward would then fail to read.
TEST_F(SettingsDurability, KillingAFirstStartLeavesNoFileOrBothCounters) {
    constexpr int kKills = 200;
    std::mt19937 random(20261217);  // fixed, so a failing run can be repeated
    std::uniform_int_distribution<int> delayMicroseconds(0, 3000);
    const std::string keyFile = GameKeyFile(config_.Path());

    for (int kill = 0; kill < kKills; ++kill) {
        const pid_t game = StartChild([this, &keyFile] {
            for (;;) {
                std::filesystem::remove(keyFile);
                std::int32_t setCounter = 0;
                StartRunCounter(store_, setCounter);
            }
        });
        usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        ::kill(game, SIGKILL);
        const int status = WaitForChild(game);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the game stopped on its own, status " << status;

        if (std::filesystem::exists(keyFile)) {
            const std::optional<Counters> counters = WholeKeyFile(config_.Path());
            ASSERT_TRUE(counters) << "after kill " << kill << ":\n"
                                  << ReadWholeFile(keyFile).value_or("(none)");
            ASSERT_EQ(counters->set, 1);
            ASSERT_EQ(counters->pic, 0);
        }
    }
}

}  // namespace
}  // namespace zenthoria::settings
