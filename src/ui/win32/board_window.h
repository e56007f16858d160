#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string_view>

#include "core/game.h"
#include "ui/win32/board_pictures.h"
#include "ui/win32/layout_controls.h"
#include "ui/win32/native_window.h"

namespace zenthoria::settings {
class SettingsStore;
}

namespace zenthoria::ui::win32 {

class RewardWindow;

// Plays an embedded cue by name; with wait, returns when it has been heard. The game's cue player
// in the program, a recorder in tests.
using CuePlayback = std::function<void(std::string_view name, bool wait)>;

// The board window (TGame, "Game"): the card board on the left, the side panel of controls on
// the right. It holds no game state of its own: it passes every message on to the game and
// carries out the game's requests itself, drawing before each request returns.
class BoardWindow final : public NativeWindow, private core::Effects {
  public:
    // Builds the window hidden, starts its one-second timer, advances the run counter and sets
    // up the first board. Throws when the window, its controls or its pictures cannot be made.
    BoardWindow(settings::SettingsStore& settings, CuePlayback playCue);
    // Destroys the window, which saves the run counter.
    ~BoardWindow() override;

    // The reward window is built after the board window, so it arrives later.
    void AttachRewardWindow(RewardWindow* reward) { reward_ = reward; }
    // What the end of the user's session asks: the orderly shutdown, at once.
    void OnSessionEnd(std::function<void()> shutdown) { sessionEnd_ = std::move(shutdown); }
    // Destroys the window now (the run counter is saved); the object stays.
    void Close() { Destroy(); }

    bool TimerRunning() const noexcept override { return timerRunning_; }

    const core::Game& GameRules() const { return game_; }
    HWND Control(std::string_view name) const { return controls_->Find(name); }

  protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Rescaled() override;

  private:
    // The game's requests.
    void RedrawCards() noexcept override;
    void RepaintAll() noexcept override;
    void ShowClockText(std::string_view text) noexcept override;
    void StartTimer() noexcept override;
    void StopTimer() noexcept override;
    void DisableBoard() noexcept override;
    void ShowReward() noexcept override;
    void PlayCue(core::Cue cue, bool wait) noexcept override;
    void Pause(std::chrono::milliseconds duration) noexcept override;

    // The board's scale and place by the fitting rule on the screen as it is now.
    static WindowPlacement PlacementOnScreen();
    // Fits and places both windows again on a screen that has changed.
    void FollowScreen();
    void Paint();
    void DrawCards(HDC target);
    void Clicked(std::string_view control);
    void ChangeLevel();
    void Activated(WPARAM wParam);
    void SaveRunCounter() noexcept;

    settings::SettingsStore& settings_;
    CuePlayback playCue_;
    BoardPictures pictures_;
    core::Game game_;
    std::optional<LayoutControls> controls_;  // made once the window exists
    RewardWindow* reward_ = nullptr;
    std::function<void()> sessionEnd_;
    bool timerRunning_ = false;
    bool runCounterSaved_ = false;
};

}  // namespace zenthoria::ui::win32
