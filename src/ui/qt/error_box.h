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

// While it lives, every open box is off the screen, still open and waiting for the player; when it
// ends, each is shown again, over the window it belongs to. For windows shown anew under an open
// box: a Wayland compositor places only a new window, on top and focused, and Qt's Wayland plugin
// closes a box whose window's native window is destroyed. Shown anew after them, the box is placed
// over its window again, whole, on top and focused.
class OpenBoxesSetAside {
  public:
    OpenBoxesSetAside();
    ~OpenBoxesSetAside();
    OpenBoxesSetAside(const OpenBoxesSetAside&) = delete;
    OpenBoxesSetAside& operator=(const OpenBoxesSetAside&) = delete;
};

// Who actually shows a box: (caption, text). Tests put a recorder here so that no person has to
// close the box; by default (or given none) it is a QMessageBox. Returns the one it replaces.
using ErrorBoxPresenter = std::function<void(const QString& caption, const QString& text)>;
ErrorBoxPresenter SetErrorBoxPresenter(ErrorBoxPresenter presenter);

}  // namespace zenthoria::ui
