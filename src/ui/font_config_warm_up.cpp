#include "ui/font_config_warm_up.h"

#include <fontconfig/fontconfig.h>

namespace zenthoria::ui {

// A failure here is left for Qt to meet again, and to handle, when it asks for the fonts.
FontConfigWarmUp::FontConfigWarmUp() : reading_([] { FcInit(); }) {}

FontConfigWarmUp::~FontConfigWarmUp() {
    Wait();
}

void FontConfigWarmUp::Wait() {
    if (reading_.joinable()) {
        reading_.join();
    }
}

}  // namespace zenthoria::ui
