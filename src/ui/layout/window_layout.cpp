/*
 * Looks a control up by comparing names from the first row on, so the earlier of two equal names
 * would be found.
 */
#include "ui/layout/window_layout.h"

#include <stdexcept>
#include <string>

namespace zenthoria::ui::layout {

const ControlLayout& WindowLayout::Control(std::string_view controlName) const {
    for (const ControlLayout& control : controls) {
        if (control.name == controlName) {
            return control;
        }
    }
    throw std::out_of_range("no control " + std::string(controlName) + " in " + std::string(name));
}

}  // namespace zenthoria::ui::layout
