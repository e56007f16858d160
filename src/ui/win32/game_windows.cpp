/*
 * Builds the board and reward windows, pumps their messages and tears them down. RunGame shows the
 * board, then RunMessageLoop feeds Dispatch until Close posts WM_QUIT. Close may run at session
 * end and runs again in the destructor, so it checks what is left.
 */
#include "ui/win32/game_windows.h"

#include <exception>

#include "ui/win32/error_box.h"

namespace zenthoria::ui::win32 {

GameWindows::GameWindows(settings::SettingsStore& settings, CuePlayback playCue)
    : board_(std::make_unique<BoardWindow>(settings, std::move(playCue))),
      reward_(std::make_unique<RewardWindow>(*board_, settings)) {
    board_->AttachRewardWindow(reward_.get());
    // The callback keeps this object's address, which holds because the class cannot be copied.
    board_->OnSessionEnd([this] { Close(); });
}

GameWindows::~GameWindows() {
    Close();
}

void GameWindows::Show(int showCommand) {
    ShowWindow(board_->Handle(), showCommand);
    SetForegroundWindow(board_->Handle());
    UpdateWindow(board_->Handle());
}

void GameWindows::Close() noexcept {
    if (reward_) {
        // Detached first, so the board is not left with a pointer to a destroyed window.
        board_->AttachRewardWindow(nullptr);
        reward_.reset();
    }
    if (board_->Handle() != nullptr) {
        // The object may be handling a message right now: only its window goes.
        board_->Close();
        PostQuitMessage(0);
    }
}

void GameWindows::Dispatch(MSG& message) {
    if (message.hwnd != nullptr) {
        const HWND root = GetAncestor(message.hwnd, GA_ROOT);
        const bool ours = root == board_->Handle() || (reward_ && root == reward_->Handle());
        // A nonzero result means the message was already translated and dispatched; dispatching
        // again would handle it twice.
        if (ours && IsDialogMessageA(root, &message)) {
            return;
        }
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
}

int RunMessageLoop(GameWindows& windows) {
    MSG message{};
    // GetMessageA returns 0 for WM_QUIT but -1 on error, so a plain nonzero test would keep
    // looping on failure.
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        windows.Dispatch(message);
    }
    return static_cast<int>(message.wParam);
}

int RunGame(const std::function<std::unique_ptr<GameWindows>()>& buildWindows, int showCommand) {
    std::unique_ptr<GameWindows> windows;
    try {
        windows = buildWindows();
    } catch (const std::exception& failure) {
        ShowStartFailureBox(failure.what());
        return 1;
    }
    windows->Show(showCommand);
    const int exitCode = RunMessageLoop(*windows);
    windows.reset();
    return exitCode;
}

}  // namespace zenthoria::ui::win32
