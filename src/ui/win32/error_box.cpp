#include "ui/win32/error_box.h"

#include <windows.h>

#include <exception>
#include <utility>
#include <vector>

namespace zenthoria::ui::win32 {
namespace {

// Messages are UTF-8; the wide API shows every letter of them, whatever the code page.
std::wstring Wide(const std::string& text) {
    if (text.empty()) {
        return {};
    }
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring converted(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, converted.data(), length);
    return converted;
}

std::vector<HWND> VisibleWindowsOfThisThread() {
    std::vector<HWND> windows;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM found) -> BOOL {
            if (IsWindowVisible(window) != FALSE) {
                reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

// The box belongs to the window the player is using: the active one, or else the one that
// takes input (the board, or the reward window over the disabled board). Owned, it stays above
// that window and gets no taskbar entry of its own.
HWND OwnerFor(const std::vector<HWND>& visible) {
    const HWND active = GetActiveWindow();
    if (active != nullptr && IsWindowVisible(active) != FALSE) {
        return active;
    }
    for (const HWND window : visible) {
        if (IsWindowEnabled(window) != FALSE) {
            return window;
        }
    }
    return nullptr;
}

// The box disables its owner; every other window of the game is disabled with it, so no click
// reaches the game, and no second box opens, until OK. Those it disabled are enabled again after.
class OtherWindowsDisabled {
  public:
    OtherWindowsDisabled(const std::vector<HWND>& visible, HWND owner) {
        for (const HWND window : visible) {
            if (window != owner && IsWindowEnabled(window) != FALSE) {
                EnableWindow(window, FALSE);
                disabled_.push_back(window);
            }
        }
    }
    ~OtherWindowsDisabled() {
        for (const HWND window : disabled_) {
            if (IsWindow(window) != FALSE) {
                EnableWindow(window, TRUE);
            }
        }
    }
    OtherWindowsDisabled(const OtherWindowsDisabled&) = delete;
    OtherWindowsDisabled& operator=(const OtherWindowsDisabled&) = delete;

  private:
    std::vector<HWND> disabled_;
};

// The box's own message loop goes on painting the windows and ticking the clock.
void ShowMessageBox(const std::string& caption, const std::string& text) {
    const std::vector<HWND> visible = VisibleWindowsOfThisThread();
    const HWND owner = OwnerFor(visible);
    const OtherWindowsDisabled others(visible, owner);
    // With no window to own it, the box still disables every window of the thread itself.
    MessageBoxW(owner, Wide(text).c_str(), Wide(caption).c_str(),
                MB_ICONERROR | MB_OK | (owner == nullptr ? MB_TASKMODAL : 0U));
}

ErrorBoxPresenter& Presenter() {
    static ErrorBoxPresenter presenter = ShowMessageBox;
    return presenter;
}

}  // namespace

std::string WithFullStop(std::string_view message) {
    std::string text(message);
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') {
        text += '.';
    }
    return text;
}

void ShowErrorBox(std::string_view message) {
    Presenter()(kApplicationTitle, WithFullStop(message));
}

void ShowStartFailureBox(std::string_view message) {
    Presenter()("Application Error", WithFullStop(message));
}

void ReportCurrentFailure() noexcept {
    try {
        throw;
    } catch (const std::exception& failure) {
        ShowErrorBox(failure.what());
    } catch (...) {
        ShowErrorBox("Unknown error");
    }
}

ErrorBoxPresenter SetErrorBoxPresenter(ErrorBoxPresenter presenter) {
    return std::exchange(Presenter(),
                         presenter ? std::move(presenter) : ErrorBoxPresenter(ShowMessageBox));
}

}  // namespace zenthoria::ui::win32
