#include "ui/font_lookup_warm_up.h"

#include <fontconfig/fontconfig.h>

namespace zenthoria::ui {

// FcInit is what the toolkit itself calls first; a second call finds the work done.
FontLookupWarmUp::FontLookupWarmUp() : starting_([] { FcInit(); }) {}

FontLookupWarmUp::~FontLookupWarmUp() {
    Wait();
}

void FontLookupWarmUp::Wait() {
    if (starting_.joinable()) {
        starting_.join();
    }
}

}  // namespace zenthoria::ui
