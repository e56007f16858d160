// Two copies of the game at once, and copies killed in the middle of a write: the file must
// always be whole and hold both counters.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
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

// A child's word that it has written the key whole once; false when it ended or went silent first.
class FirstWriteDone {
  public:
    FirstWriteDone() {
        if (pipe(ends_.data()) != 0) {
            throw std::runtime_error("pipe() failed");
        }
    }
    ~FirstWriteDone() {
        close(ends_[0]);
        close(ends_[1]);
    }
    FirstWriteDone(const FirstWriteDone&) = delete;
    FirstWriteDone& operator=(const FirstWriteDone&) = delete;

    // In the child. Unsent, the word fails the test through the parent's wait.
    void Tell() const {
        const char done = 1;
        [[maybe_unused]] const ssize_t sent = write(ends_[1], &done, 1);
    }
    // In the parent, once the child is started: its end of the pipe closed, a child that dies
    // silent ends the wait at once.
    bool Heard() {
        close(std::exchange(ends_[1], -1));
        pollfd told{ends_[0], POLLIN, 0};
        char done = 0;
        return poll(&told, 1, kSilence) == 1 && read(ends_[0], &done, 1) == 1;
    }

  private:
    static constexpr int kSilence = 10'000;  // ms
    std::array<int, 2> ends_{-1, -1};
};

TEST_F(SettingsDurability, KillingTheGameAtAnyMomentLeavesAWholeFile) {
    constexpr int kKills = 300;
    std::mt19937 random(20240611);  // fixed, so a failing run can be repeated
    std::uniform_int_distribution<int> delayMicroseconds(0, 4000);
    int killedMidWrite = 0;

    for (int kill = 0; kill < kKills; ++kill) {
        // Each kill comes after a write, however slow the storage: one that came before any would
        // find the file as it was and check nothing.
        FirstWriteDone firstWrite;
        const pid_t game = StartChild([this, &firstWrite] {
            for (std::int32_t run = 0;; ++run) {
                AdvancePicCounter(store_);
                SaveRunCounter(store_, run);
                if (run == 0) {
                    firstWrite.Tell();
                }
            }
        });
        const bool wrote = firstWrite.Heard();
        if (wrote) {
            usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        }
        ::kill(game, SIGKILL);
        const int status = WaitForChild(game);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the game stopped on its own, status " << status;
        ASSERT_TRUE(wrote) << "kill " << kill << " came before the game wrote";

        const std::optional<Counters> counters = WholeKeyFile(config_.Path());
        ASSERT_TRUE(counters) << "after kill " << kill << ":\n"
                              << ReadWholeFile(GameKeyFile(config_.Path())).value_or("(none)");
        ASSERT_GE(counters->pic, 0);
        ASSERT_LE(counters->pic, 16);
        killedMidWrite += TemporaryFilesIn(GameKeyFolder(config_.Path())) > 0 ? 1 : 0;
    }

    // Else no kill cut a write short, and the file never stood to lose one.
    EXPECT_GT(killedMidWrite, 0) << "no kill came in the middle of a write";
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
