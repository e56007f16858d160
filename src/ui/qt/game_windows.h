#pragma once

#include <QSize>
#include <QtGlobal>
#include <memory>

#include "ui/qt/board_window.h"
#include "ui/qt/reward_window.h"

namespace zenthoria::settings {
class SettingsStore;
}

namespace zenthoria::ui {

// The game's two windows and their lifetime: the board window first (its creation advances the
// run counter and deals the first board), then the hidden reward window, both before the board
// is first shown; at the end the reward window goes first, then the board window, whose
// destruction saves the run counter. When the screens change under them, both are fitted and
// placed again.
class GameWindows {
  public:
    // Throws when a window cannot be built.
    GameWindows(settings::SettingsStore& settings, CuePlayback playCue);
    // Closes what is still open.
    ~GameWindows();
    GameWindows(const GameWindows&) = delete;
    GameWindows& operator=(const GameWindows&) = delete;

    void Show();
    // The orderly end: destroys the reward window, then hides and destroys the board window.
    // Later calls do nothing.
    void Close() noexcept;

    // Stores the run counter now, as closing would, without closing anything: for an end that
    // cannot take the windows down any more.
    void SaveRunCounter() noexcept;

    BoardWindow& Board() { return *board_; }

    // Fits both windows to the screens as they are now: the board by the rule for its layout,
    // the reward window over it at its scale.
    void FitToScreen();

  private:
    // What a fit saw of the board's screen and of the board's native window.
    struct ScreenSeen {
        QSize area;             // the screen's free area, in logical pixels
        qreal scale = 0;        // the screen's pixels per logical pixel
        qreal windowScale = 0;  // the board's buffer's pixels per logical pixel
    };
    ScreenSeen SeeScreen() const;

    std::unique_ptr<BoardWindow> board_;
    std::unique_ptr<RewardWindow> reward_;
    ScreenSeen seen_;
};

}  // namespace zenthoria::ui
