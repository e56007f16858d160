#pragma once

#include "ui/win32/gdi_handles.h"

namespace zenthoria::ui::win32 {

// Windows' own Tahoma, regular or its bold face, with this character height in device pixels (the
// em, as the layout gives it, already scaled to the window's density).
FontHandle TahomaFont(int pixelSize, bool bold);

}  // namespace zenthoria::ui::win32
