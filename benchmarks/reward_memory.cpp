// The game's private memory over a long session of wins: both windows as the game builds them,
// with the settings in a fresh temporary folder, then the reward window shown and left by Back
// for each of 20 wins, in one process (each showing the next picture, IMG1 to IMG16 and IMG1 to
// IMG4, the 1600 x 1200 one included). Prints private dirty memory and RSS from
// /proc/self/smaps_rollup before the first showing and after each. Target: private memory after
// 20 wins within 2 MB of its value before the first.
//
// Usage: reward_memory [WINS]   (Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise;
// under benchmarks/compare-with-peers' Xvfb, QT_QPA_PLATFORM=xcb measures what X11 adds)
#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include <unistd.h>

#include "settings/file_settings_store.h"
#include "ui/qt/game_windows.h"
#include "ui/qt/large_allocations.h"
#include "ui/qt/picture_frame.h"
#include "ui/qt/reward_window.h"

namespace {

struct Memory {
    long privateDirtyKb = 0;
    long rssKb = 0;
};

Memory ReadMemory() {
    Memory memory;
    std::ifstream rollup("/proc/self/smaps_rollup");
    std::string key;
    long value = 0;
    std::string unit;
    while (rollup >> key) {
        if (key == "Private_Dirty:" && rollup >> value >> unit) {
            memory.privateDirtyKb = value;
        } else if (key == "Rss:" && rollup >> value >> unit) {
            memory.rssKb = value;
        }
    }
    return memory;
}

// Lets the windows paint and the pictures' worker threads finish.
void Settle() {
    for (int round = 0; round < 5; ++round) {
        QApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

zenthoria::ui::RewardWindow* FindRewardWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* reward = dynamic_cast<zenthoria::ui::RewardWindow*>(widget)) {
            return reward;
        }
    }
    return nullptr;
}

QPushButton* FindButton(QWidget& window, const QString& text) {
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        if (button->text() == text) {
            return button;
        }
    }
    return nullptr;
}

double Mebibytes(long kibibytes) {
    return static_cast<double>(kibibytes) / 1024.0;
}

void Print(const char* moment, const Memory& memory, const Memory& before) {
    std::printf("%-22s private dirty %7.2f MiB (%+6.2f)   RSS %7.2f MiB (%+6.2f)\n", moment,
                Mebibytes(memory.privateDirtyKb),
                Mebibytes(memory.privateDirtyKb - before.privateDirtyKb), Mebibytes(memory.rssKb),
                Mebibytes(memory.rssKb - before.rssKb));
}

}  // namespace

int main(int argc, char** argv) {
    const int wins = argc > 1 ? std::atoi(argv[1]) : 20;
    zenthoria::ui::KeepLargeAllocationsMapped();  // as the game's main() does
    // A program just built stays dirty in the page cache for minutes, and smaps counts each page
    // of it that is read (the embedded pictures, a few more with every win) as private dirty.
    // Written back first, its pages count as they do on a player's machine: clean and shared.
    sync();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    const QTemporaryDir folder;
    if (!folder.isValid()) {
        return 1;
    }
    int result = 0;
    {
        zenthoria::settings::FileSettingsStore settings(folder.path().toStdString());
        zenthoria::ui::GameWindows windows(settings, [](std::string_view, bool) {});
        windows.Show();
        Settle();
        zenthoria::ui::RewardWindow* reward = FindRewardWindow();
        QPushButton* back = reward != nullptr ? FindButton(*reward, "Back") : nullptr;
        if (back == nullptr) {
            std::fprintf(stderr, "no reward window with a Back button\n");
            result = 1;
        } else {
            const Memory before = ReadMemory();
            Print("before the first win", before, before);
            for (int win = 1; win <= wins; ++win) {
                // As a timely win does it: the board disabled, the reward window shown.
                windows.Board().setEnabled(false);
                reward->show();
                reward->raise();
                reward->activateWindow();
                Settle();
                back->click();
                Settle();
                const std::string moment = "after win " + std::to_string(win);
                Print(moment.c_str(), ReadMemory(), before);
            }
        }
        windows.Close();
    }
    return result;
}
