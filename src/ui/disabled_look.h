#pragma once

class QWidget;

namespace zenthoria::ui {

// Under the windowing layer the game was made for, disabling a window stops its input but leaves
// its controls looking as they did; Qt instead greys every control of a disabled window. Called
// once the window's controls are built, this makes each control that is enabled on its own draw
// the same when its window is disabled, while a control disabled on its own keeps its grey.
void KeepControlsLookWhenWindowDisabled(QWidget& window);

}  // namespace zenthoria::ui
