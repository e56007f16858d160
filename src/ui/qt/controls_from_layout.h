#pragma once

#include <QString>
#include <QWidget>
#include <string_view>

#include "ui/common/window_scale.h"
#include "ui/layout/window_layout.h"

namespace zenthoria::ui {

// Sets the window up as its layout says (name, fixed client size, font, place: centred on the
// desktop) and builds its controls: each at its place, with its text, font, colours, state and
// tab order, and the layout's name as its objectName. The first control in tab order gets the
// focus. Look the controls up with Control(). Places, sizes and fonts are scaled down together
// where the screen is too small for the layout (see PlaceOnScreen); returns that placement, whose
// scale the window's own drawing and presses follow.
WindowPlacement BuildFromLayout(QWidget& window, const layout::WindowLayout& windowLayout);

// Lays a window built by BuildFromLayout out again at another placement: its size, place and
// font, and every control's place and font, at the placement's scale.
void FitToPlacement(QWidget& window, const layout::WindowLayout& windowLayout,
                    const WindowPlacement& placement);

// The control built for that name of the layout.
template <typename Widget>
Widget* Control(const QWidget& window, std::string_view name) {
    return window.findChild<Widget*>(
        QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
}

}  // namespace zenthoria::ui
