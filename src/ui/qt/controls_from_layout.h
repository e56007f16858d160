#pragma once

#include <QString>
#include <QWidget>
#include <string_view>

#include "ui/layout/window_layout.h"

namespace zenthoria::ui {

// Sets the window up as its layout says (name, fixed client size, font, place: centred on the
// desktop) and builds its controls: each at its place, with its text, font, colours, state and
// tab order, and the layout's name as its objectName. The first control in tab order gets the
// focus. Look the controls up with Control(). Places, sizes and fonts are scaled down together
// where the screen is too small for the layout (see PlaceOnScreen); returns that scale, which the
// window's own drawing and presses follow.
double BuildFromLayout(QWidget& window, const layout::WindowLayout& windowLayout);

// The control built for that name of the layout.
template <typename Widget>
Widget* Control(const QWidget& window, std::string_view name) {
    return window.findChild<Widget*>(
        QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
}

}  // namespace zenthoria::ui
