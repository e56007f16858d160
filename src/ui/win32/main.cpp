// Zenthoria on Windows: the program entry. Builds the board window, then the hidden reward
// window, runs the message loop, and at the end destroys them in reverse order so that the run
// counter is saved.
#include <windows.h>

#include <memory>

#include "assets/cue_player.h"
#include "settings/settings_store.h"
#include "settings/user_settings.h"
#include "ui/win32/game_windows.h"

int WINAPI WinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, LPSTR /*commandLine*/,
                   int showCommand) {
    using namespace zenthoria;

    std::unique_ptr<settings::SettingsStore> settings;
    std::unique_ptr<assets::CuePlayer> cues;
    return ui::win32::RunGame(
        [&] {
            settings = settings::OpenUserSettings();
            cues = std::make_unique<assets::CuePlayer>();
            return std::make_unique<ui::win32::GameWindows>(
                *settings, [&cues](std::string_view name, bool wait) { cues->Play(name, wait); });
        },
        showCommand);
}
