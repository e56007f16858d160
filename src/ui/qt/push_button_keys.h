#pragma once

class QKeyEvent;
class QWidget;

namespace zenthoria::ui {

// Enter presses the push button that has the focus, as Space does: buttons of the game's windows
// answer both keys. Returns whether the key was taken; a window calls it from keyPressEvent.
bool PressFocusedButtonOnEnter(const QWidget& window, const QKeyEvent& event);

}  // namespace zenthoria::ui
