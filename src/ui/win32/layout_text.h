#pragma once

#include <windows.h>

#include <string_view>
#include <vector>

#include "ui/layout/window_layout.h"

namespace zenthoria::ui::win32 {

// A control's text as the layout's own size lays it out: its lines and where each character ends
// on its line, in layout pixels. Every scale draws these same lines, so that a text breaks where it
// breaks at 96 pixels per inch however the hinting of a smaller or larger font rounds its widths.
struct TextLine {
    std::string_view text;
    std::vector<int> ends;  // where each character ends, from the line's start

    int Width() const { return ends.empty() ? 0 : ends.back(); }
};

struct LaidOutText {
    std::vector<TextLine> lines;
    int lineHeight = 0;
    int ascent = 0;
};

// Measures the text with the font selected into the context, which is the layout's font at its
// own pixel size: broken at word boundaries to wrapWidth, or on one line when wrapWidth is 0.
LaidOutText LayOutText(HDC measuring, std::string_view text, int wrapWidth);

// Where a text goes in its control, in layout pixels from the control's corner.
struct TextRoom {
    layout::Rect area;
    bool wraps = false;    // broken at word boundaries to the area's width; otherwise one line
    bool centred = false;  // each line centred; otherwise from the area's left
    bool middle = false;   // the lines together centred vertically; otherwise from the top
};

// One line at a scale: the baseline and the start of its first character in device pixels, and
// each character's advance to the next (ExtTextOut's lpDx).
struct PlacedLine {
    int left = 0;
    int baseline = 0;
    std::vector<INT> advances;
};

struct PlacedText {
    // The text's own scale, at most the window's: a text wider or taller than its room (where the
    // font on this system is wider than the one the layout was made with) is drawn smaller to fit
    // it, rather than cut.
    double textScale = 1.0;
    std::vector<PlacedLine> lines;
};

// The laid-out text at the window's scale: every position of the layout times the scale, rounded
// once, so that the lines keep their breaks and their proportions at any scale.
PlacedText PlaceText(const LaidOutText& text, const TextRoom& room, double scale);

// The placed line drawn with the advances the drawing font has (drawn, one for each character): as
// the font spaces its letters where they fit in the line's length at its scale, squeezed to it in
// proportion where they do not, so that nothing is cut. A centred line keeps its centre.
PlacedLine FitToFont(const PlacedLine& placed, const std::vector<int>& drawn, bool centred);

}  // namespace zenthoria::ui::win32
