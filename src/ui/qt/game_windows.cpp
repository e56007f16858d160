#include "ui/qt/game_windows.h"

#include <utility>

namespace zenthoria::ui {

GameWindows::GameWindows(settings::SettingsStore& settings, CuePlayback playCue)
    : board_(std::make_unique<BoardWindow>(settings, std::move(playCue))),
      reward_(std::make_unique<RewardWindow>(*board_, settings)) {
    board_->AttachRewardWindow(reward_.get());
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
