#pragma once

#include <string_view>

#include "core/cue.h"

namespace zenthoria::assets {

// The name of the embedded WAVE recording that sounds the cue, e.g. "ID_CLICK1".
std::string_view CueResourceName(core::Cue cue);

}  // namespace zenthoria::assets
