// Placing a text laid out at the layout's size at a window's scale: its lines where the scale puts
// them, and a text too large for its room (a wider face than the layout's) made smaller, not cut.
#include "ui/win32/layout_text.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <numeric>
#include <vector>

namespace zenthoria::ui::win32 {
namespace {

// Lines of equal characters, each this many layout pixels wide; lines 10 pixels high.
LaidOutText Lines(std::initializer_list<std::vector<int>> ends) {
    LaidOutText text;
    text.lineHeight = 10;
    text.ascent = 8;
    for (const std::vector<int>& lineEnds : ends) {
        text.lines.push_back({"", lineEnds});
    }
    return text;
}

int End(const PlacedLine& line) {
    return std::accumulate(line.advances.begin(), line.advances.end(), line.left);
}

TEST(PlaceText, LinesKeepTheirPlacesTimesTheScaleAndFitTheirRoom) {
    const struct {
        const char* what;
        LaidOutText text;
        TextRoom room;
        double scale;
        double textScale;
        std::vector<int> lefts;  // device pixels
        std::vector<int> ends;
        std::vector<int> baselines;
    } cases[] = {
        {"centred, at the layout's size",
         Lines({{6, 12, 20}, {7, 10}}),
         {{0, 0, 30, 40}, true, true, false},
         1.0,
         1.0,
         {5, 10},
         {25, 20},
         {8, 18}},
        {"centred, at 0.81: the places times the scale, rounded once each",
         Lines({{6, 12, 20}, {7, 10}}),
         {{0, 0, 30, 40}, true, true, false},
         0.81,
         0.81,
         {4, 8},
         {20, 16},
         {6, 15}},
        {"from the left and in the middle of its room",
         Lines({{6, 12}}),
         {{16, 0, 100, 30}, false, false, true},
         1.5,
         1.5,
         {24},
         {42},
         {27}},
        {"wider than its room: made smaller to fit it",
         Lines({{80, 161}}),
         {{3, 3, 154, 34}, false, true, true},
         1.0,
         154.0 / 161.0,
         {3},
         {157},
         {23}},
        {"taller than its room: made smaller to fit it",
         Lines({{10}, {10}, {10}, {10}}),
         {{0, 0, 40, 20}, false, true, false},
         2.0,
         1.0,
         {35, 35, 35, 35},
         {45, 45, 45, 45},
         {8, 18, 28, 38}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.what);
        const PlacedText placed = PlaceText(entry.text, entry.room, entry.scale);
        EXPECT_DOUBLE_EQ(placed.textScale, entry.textScale);
        ASSERT_EQ(placed.lines.size(), entry.lefts.size());
        for (std::size_t line = 0; line < placed.lines.size(); ++line) {
            EXPECT_EQ(placed.lines[line].left, entry.lefts[line]) << "line " << line;
            EXPECT_EQ(End(placed.lines[line]), entry.ends[line]) << "line " << line;
            EXPECT_EQ(placed.lines[line].baseline, entry.baselines[line]) << "line " << line;
        }
    }
}

// A line drawn with a font of its own spacing at the scaled size: as that font spaces it where it
// fits the line's scaled length, squeezed to that length where it does not.
TEST(FitToFont, LettersKeepTheFontsSpacingAndStayInTheLinesLength) {
    const PlacedLine placed{10, 20, {5, 5, 5, 5}};  // 20 device pixels long
    const struct {
        const char* what;
        std::vector<int> drawn;
        bool centred;
        int left;
        std::vector<INT> advances;
    } cases[] = {
        {"narrower, from the left: the font's own advances", {4, 6, 3, 4}, false, 10, {4, 6, 3, 4}},
        {"narrower, centred: around the line's centre", {4, 6, 3, 4}, true, 12, {4, 6, 3, 4}},
        {"as long: the font's own advances", {8, 2, 6, 4}, true, 10, {8, 2, 6, 4}},
        {"longer: squeezed in proportion, each end rounded once",
         {6, 6, 6, 6},
         true,
         10,
         {5, 5, 5, 5}},
        {"longer, uneven letters: squeezed in proportion", {10, 3, 10, 7}, false, 10, {7, 2, 6, 5}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.what);
        const PlacedLine fitted = FitToFont(placed, entry.drawn, entry.centred);
        EXPECT_EQ(fitted.left, entry.left);
        EXPECT_EQ(fitted.baseline, placed.baseline);
        EXPECT_EQ(fitted.advances, entry.advances);
    }
}

}  // namespace
}  // namespace zenthoria::ui::win32
