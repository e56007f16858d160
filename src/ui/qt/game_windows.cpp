#include "ui/qt/game_windows.h"

#include <utility>

#include "ui/qt/screen_follower.h"

namespace zenthoria::ui {

GameWindows::GameWindows(settings::SettingsStore& settings, CuePlayback playCue)
    : board_(std::make_unique<BoardWindow>(settings, std::move(playCue))),
      reward_(std::make_unique<RewardWindow>(*board_, settings)) {
    board_->AttachRewardWindow(reward_.get());
    // A child of the board window, which it follows from screen to screen.
    new ScreenFollower(*board_, [this] { FitToScreen(); });
}

void GameWindows::FitToScreen() {
    if (board_) {
        board_->FitToScreen();
    }
    if (reward_) {
        reward_->FitOverBoard();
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
