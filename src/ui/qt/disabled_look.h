#pragma once

class QWidget;

namespace zenthoria::ui {

// A disabled board (after a win, until Back) takes no input but should look as it did, its
// controls included; Qt instead greys every control of a disabled window. Called
// once the window's controls are built, this makes each control that is enabled on its own draw
// the same when its window is disabled, while a control disabled on its own keeps its grey.
void KeepControlsLookWhenWindowDisabled(QWidget& window);

}  // namespace zenthoria::ui
