#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>
#include <string_view>

#include "core/game.h"
#include "ui/qt/board_controls.h"
#include "ui/qt/board_pictures.h"
#include "ui/qt/scaled_picture.h"

namespace zenthoria::settings {
class SettingsStore;
}

namespace zenthoria::ui {

// Plays an embedded cue by name; with wait, returns when it has been heard. The game's cue player
// in the program, a recorder in tests.
using CuePlayback = std::function<void(std::string_view name, bool wait)>;

// The board window (TGame, "Game"): the card board on the left, the side panel of controls on
// the right. It holds no game state of its own: it passes every event on to the game and carries
// out the game's requests itself, drawing before each request returns.
class BoardWindow : public QWidget, private core::Effects {
  public:
    // Builds the window hidden, starts its one-second timer, advances the run counter and sets
    // up the first board. Throws when the pictures of its layout are missing.
    BoardWindow(settings::SettingsStore& settings, CuePlayback playCue);
    // Saves the run counter.
    ~BoardWindow() override;

    // Takes the shown window off the screen and shows it with a new native window, for a
    // compositor to place anew, whole on its output and at that output's present scale (Qt's
    // Wayland plugin keeps the scale a native window was made with when only the output's scale
    // changes).
    void ShowAnew();

    // Stores the run counter as it stands; failures go to the error box.
    void SaveRunCounter() noexcept;

    // The reward window is built after the board window, so it arrives later.
    void AttachRewardWindow(QWidget* reward) { reward_ = reward; }

    bool TimerRunning() const noexcept override { return timer_->isActive(); }

    // Where the window lies and the scale of everything in it.
    WindowPlacement Placement() const { return {controls_.scale, controls_.frame}; }
    // Lays the window out again for the screens as they are now (see PlaceOnScreen), as after a
    // change of a screen's size, work area or density, or of the set of screens.
    void FitToScreen();
    // Lays the window out again at that placement: its size and place, its controls and their
    // fonts, the pictures it draws and where presses fall on the board all follow its scale.
    void FitTo(const WindowPlacement& placement);

    const core::Game& GameRules() const { return game_; }
    core::Game& GameRules() { return game_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    // The game's requests. Failures while painting reach the error box on their way out of the
    // paint event, so none of them reaches the game.
    void RedrawCards() noexcept override;
    void RepaintAll() noexcept override;
    void ShowClockText(std::string_view text) noexcept override;
    void StartTimer() noexcept override { timer_->start(); }
    void StopTimer() noexcept override { timer_->stop(); }
    void DisableBoard() noexcept override { setEnabled(false); }
    void ShowReward() noexcept override;
    void PlayCue(core::Cue cue, bool wait) noexcept override;
    void Pause(std::chrono::milliseconds duration) noexcept override;

    void PressAt(const QMouseEvent& event);
    void ChangeLevel();
    // The cells of the cards in play, in the window's own pixels.
    QRegion CardsInPlay() const;
    // A rectangle of the layout, in the window's own pixels.
    QRect OnScreen(const QRect& layoutRect) const;

    settings::SettingsStore& settings_;
    BoardPictures pictures_;  // made before the controls, so that they decode meanwhile
    CuePlayback playCue_;
    QWidget* reward_ = nullptr;
    core::Game game_;
    BoardControls controls_;
    QTimer* timer_;  // Timer1: the one-second clock
    ScaledPicture scaledBackground_;
    ScaledPicture scaledSidePanel_;
    ScaledTiles scaledTiles_{core::kCardSize};
};

}  // namespace zenthoria::ui
