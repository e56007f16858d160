// The Windows game's private memory over a long session of wins: both windows as the game builds
// them, then the reward window shown (with the board disabled, as a timely win does) and left by
// Back for each of 20 wins, in one process, each showing the next picture (IMG1 to IMG16 and IMG1
// to IMG4, the 1600 x 1200 one included). Prints private memory before the first showing and
// after each, and the process's GDI objects. Target: private memory after 20 wins within 2 MB of
// its value before the first.
//
// Two views of private memory. The commit charge is the process's private memory as Windows counts
// it; Wine reports the Linux process's resident anonymous memory and swap there. Under Wine, what
// the Linux machine pays is the Private_Dirty of the Linux process that runs the program, the
// figure benchmarks/reward_memory reports for the Qt game: given that process's id, the program
// reads it from /proc through Wine's drive Z:. Wine counts no GDI objects; Windows does, and they
// are printed where known.
//
// Under Wine the second win adds about 1.3 MB once, and later wins nothing: Wine's GDI stretches
// the picture into its frame through a buffer of the frame's size taken from glibc's malloc,
// which keeps it in its heap once the first free has raised its mmap threshold.
//
// Usage: reward_memory_win32 [WINS] [--linux-pid PID]   (benchmarks/windows-reward-memory runs it)
#include <windows.h>
// After windows.h, whose types it uses.
#include <psapi.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "settings/settings_store.h"
#include "ui/layout/game_layouts.h"
#include "ui/win32/error_box.h"
#include "ui/win32/game_windows.h"

namespace {

using namespace zenthoria;

// The counters of a new player, held in memory: every run shows IMG1 first, and no counter in the
// registry changes.
class CountersInMemory final : public settings::SettingsStore {
  public:
    std::unique_ptr<settings::SettingsKey> OpenKey(std::string_view /*keyPath*/) override {
        return created_ ? std::make_unique<Key>(values_) : nullptr;
    }
    std::unique_ptr<settings::SettingsKey> CreateKey(std::string_view /*keyPath*/) override {
        created_ = true;
        return std::make_unique<Key>(values_);
    }

  private:
    using Values = std::map<std::string, std::uint32_t, std::less<>>;

    class Key final : public settings::SettingsKey {
      public:
        explicit Key(Values& values) : values_(values) {}
        settings::QueryResult Query(std::string_view name, std::size_t capacity) override {
            settings::QueryResult result;
            const auto found = values_.find(name);
            if (found == values_.end()) {
                result.status = settings::QueryStatus::kNotFound;
                return result;
            }
            result.type = settings::ValueType::kDword;
            result.size = sizeof(std::uint32_t);
            result.status = capacity < result.size ? settings::QueryStatus::kMoreData
                                                   : settings::QueryStatus::kOk;
            if (result.status == settings::QueryStatus::kOk) {
                for (int shift = 0; shift < 32; shift += 8) {
                    result.data.push_back(static_cast<std::uint8_t>(found->second >> shift));
                }
            }
            return result;
        }
        bool SetDword(std::string_view name, std::uint32_t value) override {
            values_.insert_or_assign(std::string(name), value);
            return true;
        }
        void Close() override {}

      private:
        Values& values_;
    };

    bool created_ = false;
    Values values_;
};

struct Memory {
    double commitCharge = 0;   // MiB, as Windows counts the process's private memory
    double privateDirty = -1;  // MiB, of the Linux process; -1 when unknown
    DWORD gdiObjects = 0;      // 0 when unknown, as under Wine
};

double Mebibytes(double bytes) {
    return bytes / (1024.0 * 1024.0);
}

// Private_Dirty of a Linux process, in MiB; -1 when it cannot be read.
double LinuxPrivateDirty(const std::string& linuxPid) {
    std::ifstream rollup("Z:\\proc\\" + linuxPid + "\\smaps_rollup");
    std::string key;
    while (rollup >> key) {
        double kibibytes = 0;
        std::string unit;
        if (key == "Private_Dirty:" && rollup >> kibibytes >> unit) {
            return kibibytes / 1024.0;
        }
    }
    return -1;
}

Memory ReadMemory(const std::string& linuxPid) {
    Memory memory;
    // PagefileUsage is the commit charge, the same figure as PrivateUsage, which Wine leaves at 0.
    PROCESS_MEMORY_COUNTERS counters{};
    if (GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters)) != 0) {
        memory.commitCharge = Mebibytes(static_cast<double>(counters.PagefileUsage));
    }
    if (!linuxPid.empty()) {
        memory.privateDirty = LinuxPrivateDirty(linuxPid);
    }
    memory.gdiObjects = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    return memory;
}

void Print(const char* moment, const Memory& memory, const Memory& before) {
    std::printf("%-22s commit %7.2f MiB (%+6.2f)", moment, memory.commitCharge,
                memory.commitCharge - before.commitCharge);
    if (memory.privateDirty >= 0) {
        std::printf("   Linux private dirty %7.2f MiB (%+6.2f)", memory.privateDirty,
                    memory.privateDirty - before.privateDirty);
    }
    if (memory.gdiObjects != 0) {
        std::printf("   GDI objects %lu", static_cast<unsigned long>(memory.gdiObjects));
    }
    std::printf("\n");
    std::fflush(stdout);
}

// Hands the windows every message waiting, a few times over, so that both have painted.
void Settle(ui::win32::GameWindows& windows) {
    for (int round = 0; round < 5; ++round) {
        MSG message{};
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE) != 0) {
            if (message.message != WM_QUIT) {
                windows.Dispatch(message);
            }
        }
        Sleep(20);
    }
}

}  // namespace

int main(int argc, char** argv) {
    int wins = 20;
    std::string linuxPid;
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        if (argument == "--linux-pid" && index + 1 < argc) {
            linuxPid = argv[++index];
        } else {
            wins = std::atoi(argv[index]);
        }
    }
    // A failure is printed, not shown in a box that nobody would close.
    ui::win32::SetErrorBoxPresenter([](const std::string&, const std::string& text) {
        std::fprintf(stderr, "error box: %s\n", text.c_str());
    });
    CountersInMemory settings;
    ui::win32::GameWindows windows(settings, [](std::string_view, bool) {});
    windows.Show(SW_SHOWNORMAL);
    Settle(windows);
    ui::win32::RewardWindow& reward = *windows.Reward();
    const HWND back = reward.Control(ui::layout::reward::kBack);

    const Memory before = ReadMemory(linuxPid);
    Print("before the first win", before, before);
    for (int win = 1; win <= wins; ++win) {
        // As a timely win does it: the board disabled, the reward window shown with the next
        // picture.
        EnableWindow(windows.Board().Handle(), FALSE);
        reward.Show();
        Settle(windows);
        SendMessageA(back, BM_CLICK, 0, 0);
        Settle(windows);
        const std::string moment = "after win " + std::to_string(win);
        Print(moment.c_str(), ReadMemory(linuxPid), before);
    }
    windows.Close();
    return 0;
}
