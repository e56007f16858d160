#include "ui/qt/game_windows.h"

#include <utility>

#include "ui/qt/error_box.h"
#include "ui/qt/screen_follower.h"
#include "ui/qt/window_frame.h"

namespace zenthoria::ui {

GameWindows::GameWindows(settings::SettingsStore& settings, CuePlayback playCue)
    : board_(std::make_unique<BoardWindow>(settings, std::move(playCue))),
      reward_(std::make_unique<RewardWindow>(*board_, settings)) {
    board_->AttachRewardWindow(reward_.get());
    // A child of the board window, which it follows from screen to screen.
    new ScreenFollower(*board_, [this] { FitToScreen(); });
}

void GameWindows::FitToScreen() {
    if (!board_ || !reward_) {
        return;
    }
    const QSize boardSize = board_->size();
    board_->FitToScreen();
    reward_->FitOverBoard();
    if (WindowSystemPlacesWindows() && board_->size() != boardSize && board_->isVisible()) {
        // A compositor keeps a window where it was, now perhaps partly off a smaller output, and
        // the game cannot move it. Shown anew, each window is placed anew by the compositor,
        // whole on its output; the reward window last, so that it stays over the board, and an
        // open error box over both.
        const OpenBoxesSetAside boxes;
        const bool rewardShown = reward_->isVisible();
        reward_->hide();
        board_->ShowAnew();
        if (rewardShown) {
            reward_->ShowAnew();
        }
    }
}

GameWindows::~GameWindows() {
    Close();
}

void GameWindows::Show() {
    board_->show();
}

void GameWindows::SaveRunCounter() noexcept {
    if (board_) {
        board_->SaveRunCounter();
    }
}

void GameWindows::Close() noexcept {
    if (reward_) {
        board_->AttachRewardWindow(nullptr);
        reward_.reset();
    }
    if (board_) {
        board_->hide();
        board_.reset();
    }
}

}  // namespace zenthoria::ui
