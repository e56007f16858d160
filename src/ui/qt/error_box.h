#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace zenthoria::ui {

inline constexpr const char* kApplicationTitle = "Zenthoria";

// The player reads failures in a box captioned with the game's title; a full stop is added when
// the message's last character sorts after ".".
QString WithFullStop(const QString& message);

// Shows a failure that ended an event: modal, critical icon, one OK button. Windows take no
// input while it is open but go on painting, and the clock goes on ticking.
void ShowErrorBox(const QString& message);

// Shows a failure of building the windows themselves, before the game could run.
void ShowStartFailureBox(const QString& message);

// Who actually shows a box: (caption, text). Tests put a recorder here so that no person has to
// close the box; by default (or given none) it is a QMessageBox. Returns the one it replaces.
using ErrorBoxPresenter = std::function<void(const QString& caption, const QString& text)>;
ErrorBoxPresenter SetErrorBoxPresenter(ErrorBoxPresenter presenter);

}  // namespace zenthoria::ui
