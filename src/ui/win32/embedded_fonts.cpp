#include "ui/win32/embedded_fonts.h"

#include <string>

#include "assets/asset_error.h"
#include "assets/embedded_resources.h"

namespace zenthoria::ui::win32 {

void RegisterEmbeddedFonts() {
    for (const char* name : {"tahoma", "tahomabd"}) {
        const auto bytes = assets::EmbeddedBytes("FONT", name);
        DWORD installed = 0;
        // The copy the system makes lives as long as the process; nothing to remove at the end.
        if (AddFontMemResourceEx(const_cast<std::byte*>(bytes.data()),
                                 static_cast<DWORD>(bytes.size()), nullptr,
                                 &installed) == nullptr ||
            installed == 0) {
            throw assets::AssetError(std::string("The font ") + name + " cannot be read");
        }
    }
}

FontHandle TahomaFont(int pixelSize, bool bold) {
    // A negative height asks for the character height (the em), not the cell height.
    return FontHandle(CreateFontA(-pixelSize, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                                  FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                  DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "Tahoma"));
}

}  // namespace zenthoria::ui::win32
