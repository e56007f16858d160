#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "game_key_under_test.h"
#include "ui/layout/window_layout.h"
#include "ui/win32/display_scale.h"
#include "ui/win32/game_windows.h"

namespace zenthoria::ui::win32::testing {

// One cue the board asked for.
struct PlayedCue {
    std::string name;
    bool waited = false;

    bool operator==(const PlayedCue&) const = default;
};

// Pixels as 0x00RRGGBB words, rows top to bottom.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> words;

    bool operator==(const Pixels&) const = default;
};

// What is drawn in this rectangle of a device context.
Pixels ReadPixels(HDC source, RECT area);
// What the window shows on screen in this rectangle of its client area.
Pixels ScreenPixels(HWND window, RECT area);
// Tile t of the embedded tile strip.
Pixels StripTile(int tile);

// A fresh folder in the temporary folder, the process's working folder for as long as the object
// lives; the name's tail may hold any letter.
class TemporaryCurrentFolder {
  public:
    explicit TemporaryCurrentFolder(const std::wstring& nameTail = L"");
    ~TemporaryCurrentFolder();
    TemporaryCurrentFolder(const TemporaryCurrentFolder&) = delete;
    TemporaryCurrentFolder& operator=(const TemporaryCurrentFolder&) = delete;
    const std::filesystem::path& Path() const { return folder_; }

  private:
    std::filesystem::path previous_;
    std::filesystem::path folder_;
};

// The screen the game's windows are fitted to, for as long as the object lives; the system's
// again afterwards.
class ScreenUnderTest {
  public:
    explicit ScreenUnderTest(const GameScreen& screen) {
        SetGameScreenSource([screen] { return screen; });
    }
    ~ScreenUnderTest() { SetGameScreenSource(nullptr); }
    ScreenUnderTest(const ScreenUnderTest&) = delete;
    ScreenUnderTest& operator=(const ScreenUnderTest&) = delete;
};

// What Windows sends every top-level window when the screen's size or set of monitors changes.
void AnnounceDisplayChange(std::initializer_list<HWND> windows, const layout::Rect& desktop);

// A file's bytes; empty when there is no such file.
std::string FileBytes(const std::filesystem::path& path);

// The game's two windows in this process, as the program builds them, over the current user's
// registry with no game key yet. Cues are recorded instead of played, so waited cues take no
// time; error boxes are recorded instead of shown. The board window is shown and painted.
class GameWindowsTest : public ::testing::Test {
  protected:
    GameWindowsTest();
    ~GameWindowsTest() override;

    // Hands the windows every message waiting, paint requests included, as the program's
    // message loop would.
    void Pump();
    // A press of the left button at this point of the board window's client area, posted as the
    // mouse would, and handled.
    void PressBoardAt(POINT point);
    // A press on the middle of a card, at the board's scale.
    void PressCard(std::int32_t card);
    // Presses both cards of every pair of the board.
    void WinTheGame();
    // A click on a push button, as the mouse gives it, and what follows.
    void Click(HWND button);

    BoardWindow& Board() { return windows_->Board(); }
    RewardWindow& Reward() { return *windows_->Reward(); }
    const core::GameState& State() { return Board().GameRules().State(); }
    RECT CardCell(std::int32_t card);

    std::unique_ptr<settings::testing::GameKeyUnderTest> key_;
    std::vector<PlayedCue> cues_;
    std::vector<std::string> errorBoxes_;
    // Called with each cue, as it plays: what a test sees on screen while a cue sounds.
    std::function<void(const PlayedCue&)> onCue_;
    std::unique_ptr<GameWindows> windows_;
};

}  // namespace zenthoria::ui::win32::testing
