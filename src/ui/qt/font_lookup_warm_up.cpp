#include "ui/qt/font_lookup_warm_up.h"

#include <fontconfig/fontconfig.h>

namespace zenthoria::ui {
namespace {

// FcInit is what the toolkit itself calls first; a second call finds the work done. One lookup
// of the game's face then reads in the parts of the font caches that every later lookup reads,
// such as the one the toolkit makes for each font size it draws with.
void StartFontLookup() {
    if (FcInit() == FcFalse) {
        return;
    }
    FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>("Tahoma:pixelsize=11"));
    if (wanted == nullptr) {
        return;
    }
    FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    if (FcPattern* found = FcFontMatch(nullptr, wanted, &result)) {
        FcPatternDestroy(found);
    }
    FcPatternDestroy(wanted);
}

}  // namespace

FontLookupWarmUp::FontLookupWarmUp() : starting_(StartFontLookup) {}

FontLookupWarmUp::~FontLookupWarmUp() {
    Wait();
}

void FontLookupWarmUp::Wait() {
    if (starting_.joinable()) {
        starting_.join();
    }
}

}  // namespace zenthoria::ui
