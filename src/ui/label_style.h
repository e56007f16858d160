#pragma once

class QLabel;

namespace zenthoria::ui {

// The board's labels: opaque dark blue, white bold text, each line centred, broken at word
// boundaries and starting at the top. A label keeps its size whatever its text.
void ApplyLabelStyle(QLabel& label, int pixelSize);

}  // namespace zenthoria::ui
