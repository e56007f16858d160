#pragma once

#include "ui/win32/gdi_handles.h"

namespace zenthoria::ui::win32 {

// Makes the embedded Tahoma faces (regular and bold) available to this process, so the game
// looks the same on every Windows and under Wine. Throws AssetError when one cannot be read.
void RegisterEmbeddedFonts();

// Tahoma with this character height in pixels (the em, as the layout gives it).
FontHandle TahomaFont(int pixelSize, bool bold);

}  // namespace zenthoria::ui::win32
