#include "ui/win32/tahoma_font.h"

namespace zenthoria::ui::win32 {

FontHandle TahomaFont(int pixelSize, bool bold) {
    // A negative height asks for the character height (the em), not the cell height.
    return FontHandle(CreateFontA(-pixelSize, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                                  FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                  DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "Tahoma"));
}

}  // namespace zenthoria::ui::win32
