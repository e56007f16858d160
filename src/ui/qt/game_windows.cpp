#include "ui/qt/game_windows.h"

#include <QScreen>
#include <QWindow>
#include <utility>

#include "ui/qt/error_box.h"
#include "ui/qt/session/screen_follower.h"
#include "ui/qt/window_frame.h"

namespace zenthoria::ui {

GameWindows::GameWindows(settings::SettingsStore& settings, CuePlayback playCue)
    : board_(std::make_unique<BoardWindow>(settings, std::move(playCue))),
      reward_(std::make_unique<RewardWindow>(*board_, settings)) {
    board_->AttachRewardWindow(reward_.get());
    // A child of the board window, which it follows from screen to screen.
    new ScreenFollower(*board_, [this] { FitToScreen(); });
}

GameWindows::ScreenSeen GameWindows::SeeScreen() const {
    const QWindow* handle = board_ ? board_->windowHandle() : nullptr;
    if (handle == nullptr || handle->screen() == nullptr) {
        return {};
    }
    return {handle->screen()->availableGeometry().size(), handle->screen()->devicePixelRatio(),
            handle->devicePixelRatio()};
}

void GameWindows::FitToScreen() {
    if (!board_ || !reward_) {
        return;
    }
    const QSize boardSize = board_->size();
    board_->FitToScreen();
    reward_->FitOverBoard();
    const ScreenSeen before = std::exchange(seen_, SeeScreen());
    if (!WindowSystemPlacesWindows()) {
        return;
    }
    // A compositor keeps a window where it was, and the game cannot move it: a window that grew,
    // or one on an output that shrank, may now lie partly off it.
    const bool mayBeCutOff = board_->size() != boardSize ||
                             seen_.area.width() < before.area.width() ||
                             seen_.area.height() < before.area.height();
    // Qt 6.4 keeps the scale a native window was made with when only its output's scale changes
    // (so does a later Qt with a compositor that does not tell each window the scale it prefers,
    // as sway 1.7 does not); the compositor then stretches what it draws. Qt 6.5 and later follow
    // a compositor that tells it, and this does not hold there.
    const bool blurred = seen_.scale != before.scale && seen_.windowScale == before.windowScale &&
                         seen_.windowScale != seen_.scale;
    if (blurred) {
        // Made anew at its next showing, at the output's present scale.
        reward_->DropHiddenNativeWindow();
    }
    // A minimised board stays so; it comes back as it is, and the compositor places it then.
    if (!board_->isVisible() || board_->isMinimized() || !(mayBeCutOff || blurred)) {
        return;
    }
    // Shown anew, each window gets a new native window at its output's present scale, placed
    // anew by the compositor, whole on its output; the reward window last, so that it stays over
    // the board, and an open error box over both.
    {
        const OpenBoxesSetAside boxes;
        const bool rewardShown = reward_->isVisible();
        reward_->hide();
        board_->ShowAnew();
        if (rewardShown) {
            reward_->ShowAnew();
        }
    }
    seen_ = SeeScreen();
}

GameWindows::~GameWindows() {
    Close();
}

void GameWindows::Show() {
    board_->show();
    seen_ = SeeScreen();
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
