// Zenthoria: the program entry. Builds the board window, then the hidden reward window, runs the
// event loop, and at the end destroys them in reverse order so that the run counter is saved.

#include <exception>
#include <memory>

#include "assets/cue_player.h"
#include "settings/settings_store.h"
#include "settings/user_settings.h"
#include "ui/application_setup.h"
#include "ui/board_window.h"
#include "ui/error_box.h"
#include "ui/game_application.h"
#include "ui/reward_window.h"
#include "ui/termination_signals.h"

int main(int argc, char** argv) {
    using namespace zenthoria;

    ui::GameApplication application(argc, argv);
    ui::QuitOnTerminationSignals();
    assets::CuePlayer cues;

    std::unique_ptr<settings::SettingsStore> settings;
    std::unique_ptr<ui::BoardWindow> board;
    std::unique_ptr<ui::RewardWindow> reward;
    try {
        ui::RegisterEmbeddedFonts();
        QApplication::setWindowIcon(ui::ApplicationIcon());
        settings = settings::OpenUserSettings();
        board = std::make_unique<ui::BoardWindow>(
            *settings, [&cues](std::string_view name, bool wait) { cues.Play(name, wait); });
        reward = std::make_unique<ui::RewardWindow>(*board, *settings);
        board->AttachRewardWindow(reward.get());
    } catch (const std::exception& failure) {
        ui::ShowStartFailureBox(QString::fromUtf8(failure.what()));
        return 1;
    }

    board->show();
    QApplication::exec();

    reward.reset();
    board->hide();
    board.reset();
    return 0;
}
