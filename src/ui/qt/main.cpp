// Zenthoria: the program entry. Builds the board window and the hidden reward window, shows the
// board, runs the event loop, and at the end destroys them in reverse order so that the run
// counter is saved.

#include <QApplication>
#include <QTimer>
#include <chrono>
#include <exception>
#include <memory>
#include <utility>

#include "assets/cue_player.h"
#include "settings/settings_store.h"
#include "settings/user_settings.h"
#include "ui/qt/application_setup.h"
#include "ui/qt/error_box.h"
#include "ui/qt/game_application.h"
#include "ui/qt/game_windows.h"
#include "ui/qt/large_allocations.h"
#include "ui/qt/session/orderly_end_on_exit.h"
#include "ui/qt/session/termination_signals.h"

namespace {

// From the board's showing: its first frame comes well within it.
constexpr std::chrono::milliseconds kSoundAfterFirstFrame(250);

// The cue player, made when the game first needs sound: loading the sound library and opening the
// device cost more than anything else at start-up, and memory for as long as they are kept.
class CuesOpenedOnDemand {
  public:
    void Play(std::string_view name, bool wait) {
        Open();
        cues_->Play(name, wait);
    }

    void Open() {
        if (!cues_) {
            cues_ = std::make_unique<zenthoria::assets::CuePlayer>();
        }
    }

  private:
    std::unique_ptr<zenthoria::assets::CuePlayer> cues_;
};

}  // namespace

int main(int argc, char** argv) {
    using namespace zenthoria;

    ui::KeepLargeAllocationsMapped();
    ui::GameApplication application(argc, argv);
    ui::QuitOnTerminationSignals();
    CuesOpenedOnDemand cues;

    std::unique_ptr<settings::SettingsStore> settings;
    std::unique_ptr<ui::GameWindows> windows;
    try {
        ui::RegisterEmbeddedFonts();
        QApplication::setWindowIcon(ui::ApplicationIcon());
        settings = settings::OpenUserSettings();
        windows = std::make_unique<ui::GameWindows>(
            *settings, [&cues](std::string_view name, bool wait) { cues.Play(name, wait); });
    } catch (const std::exception& failure) {
        ui::ShowStartFailureBox(QString::fromUtf8(failure.what()));
        return 1;
    }

    // From here on the run counter is saved however the game ends, the display's loss included.
    ui::OrderlyEndOnExit endEvenWhenTheDisplayGoes([&windows] { windows->SaveRunCounter(); });

    // A terminate request that came while the start-up error box was open ends the game here.
    if (!ui::TerminationRequested()) {
        windows->Show();
        // Loaded and opened in the background once the first frame is on screen, and long before
        // a press can ask for the first cue (which would open them itself): loaded before the
        // first frame, they delay it; loaded just before a press, they slow that press down.
        QTimer::singleShot(kSoundAfterFirstFrame, &windows->Board(), [&cues] { cues.Open(); });
        QApplication::exec();
    }
    windows->Close();
    endEvenWhenTheDisplayGoes.GameEnded();
    return 0;
}
