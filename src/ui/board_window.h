#pragma once

#include <QTimer>
#include <QWidget>

#include "core/game.h"
#include "ui/board_controls.h"
#include "ui/board_effects.h"
#include "ui/board_pictures.h"

namespace zenthoria::settings {
class SettingsStore;
}

namespace zenthoria::ui {

// The board window (TGame, "Game"): the card board on the left, the side panel of controls on
// the right. It holds no game state of its own: it draws the game's state and passes every
// event on to the game.
class BoardWindow : public QWidget {
  public:
    // Builds the window hidden, starts its one-second timer, advances the run counter and sets
    // up the first board. Throws when the pictures of its layout are missing.
    BoardWindow(settings::SettingsStore& settings, CuePlayback playCue);
    // Saves the run counter.
    ~BoardWindow() override;

    void AttachRewardWindow(QWidget* reward) { effects_.AttachRewardWindow(reward); }

    // What the window offers the game. Drawing happens before these return.
    void RedrawCards();
    void RepaintAll();
    void ShowClockText(const QString& text);
    bool TimerRunning() const { return timer_->isActive(); }
    void StartTimer() { timer_->start(); }
    void StopTimer() { timer_->stop(); }

    const core::Game& GameRules() const { return game_; }
    core::Game& GameRules() { return game_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void StartUp();
    void PressAt(const QMouseEvent& event);
    void ChangeLevel();

    settings::SettingsStore& settings_;
    BoardPictures pictures_;
    BoardEffects effects_;
    core::Game game_;
    BoardControls controls_;
    QTimer* timer_;  // Timer1: the one-second clock
};

}  // namespace zenthoria::ui
