#pragma once

#include <QIcon>

namespace zenthoria::ui {

// Makes the embedded Tahoma-compatible fonts known to Qt, so that texts break exactly where the
// layout expects on every machine. Throws AssetError when one cannot be read.
void RegisterEmbeddedFonts();

// The game's icon, "MAINICON" (one image, 32 x 32 in 16 colours), for the taskbar entry.
QIcon ApplicationIcon();

}  // namespace zenthoria::ui
