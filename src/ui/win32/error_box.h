#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace zenthoria::ui::win32 {

inline constexpr const char* kApplicationTitle = "Zenthoria";

// The player reads failures in a box captioned with the game's title; a full stop is added when
// the message's last character sorts after ".".
std::string WithFullStop(std::string_view message);

// Shows a failure that ended a window event: a message box with the stop icon and one OK button,
// owned by the game's active window. No window of the game takes input while it is open; its own
// message loop goes on painting the windows and ticking the clock. Messages are UTF-8.
void ShowErrorBox(std::string_view message);

// Shows a failure of building the windows themselves, before the game could run.
void ShowStartFailureBox(std::string_view message);

// Shows the failure being handled (call it inside a catch block) in the error box. The event it
// ended stays ended; what it changed before stays changed; the game goes on.
void ReportCurrentFailure() noexcept;

// Who actually shows a box: (caption, text), in UTF-8. Tests put a recorder here so that no person
// has to close the box; by default (or given none) it is MessageBox. Returns the one it replaces.
using ErrorBoxPresenter = std::function<void(const std::string& caption, const std::string& text)>;
ErrorBoxPresenter SetErrorBoxPresenter(ErrorBoxPresenter presenter);

}  // namespace zenthoria::ui::win32
