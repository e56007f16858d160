#include "ui/win32/error_box.h"

#include <windows.h>

#include <exception>
#include <utility>

namespace zenthoria::ui::win32 {
namespace {

void ShowMessageBox(const std::string& caption, const std::string& text) {
    // No owner: the board window may be disabled, and a box must never be.
    MessageBoxA(nullptr, text.c_str(), caption.c_str(), MB_ICONERROR | MB_OK);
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
