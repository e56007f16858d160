/*
 * Maps each cue to the name of its embedded recording, through a plain switch that holds no state.
 */
#include "assets/cue_names.h"

namespace zenthoria::assets {

std::string_view CueResourceName(core::Cue cue) {
    switch (cue) {
        case core::Cue::Click:
            return "ID_CLICK1";
        case core::Cue::WrongPair:
            return "ID_CLICK2";
        case core::Cue::Laugh0:
            return "ID_LAUGH0";
        case core::Cue::Laugh1:
            return "ID_LAUGH1";
        case core::Cue::Laugh2:
            return "ID_LAUGH2";
        case core::Cue::Fanfare:
            return "ID_FIN";
        case core::Cue::TooLate:
            return "ID_FIN2";
    }
    // Reached only by a value outside the cases above.
    return "";
}

}  // namespace zenthoria::assets
