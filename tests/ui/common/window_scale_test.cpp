#include "ui/common/window_scale.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace zenthoria::ui {
namespace {

using layout::Rect;

constexpr layout::Size kBoard{884, 670};

struct PlacementCase {
    std::string name;
    double monitorScale;
    ScreenAreas screen;
    double scale;
    Rect frame;
};

void PrintTo(const PlacementCase& c, std::ostream* out) {
    *out << c.name;
}

class PlaceWindowTest : public testing::TestWithParam<PlacementCase> {};

TEST_P(PlaceWindowTest, ScalesAndPlacesTheWindowInsideTheWorkArea) {
    const PlacementCase& c = GetParam();
    const WindowPlacement placed = PlaceWindow(kBoard, c.monitorScale, c.screen);
    EXPECT_DOUBLE_EQ(placed.scale, c.scale);
    EXPECT_EQ(placed.frame.left, c.frame.left);
    EXPECT_EQ(placed.frame.top, c.frame.top);
    EXPECT_EQ(placed.frame.width, c.frame.width);
    EXPECT_EQ(placed.frame.height, c.frame.height);

    const Rect& work = c.screen.workArea;
    if (work.width <= 0 || work.height <= 0) {
        return;
    }
    EXPECT_GE(placed.frame.left, work.left);
    EXPECT_GE(placed.frame.top, work.top);
    EXPECT_LE(placed.frame.left + placed.frame.width, work.left + work.width);
    EXPECT_LE(placed.frame.top + placed.frame.height, work.top + work.height);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, PlaceWindowTest,
    testing::Values(
        // Fits at the monitor's scale: centred on the desktop, halves truncated, as always.
        PlacementCase{"Full_HD_at_100",
                      1.0,
                      {{0, 0, 1920, 1080}, {0, 0, 1920, 1040}},
                      1.0,
                      {518, 205, 884, 670}},
        PlacementCase{"Odd_desktop_truncates",
                      1.0,
                      {{0, 0, 1025, 769}, {0, 0, 1025, 769}},
                      1.0,
                      {70, 49, 884, 670}},
        // 144 DPI: fits, but centring would put the bottom under the taskbar.
        PlacementCase{"Full_HD_at_150_above_taskbar",
                      1.5,
                      {{0, 0, 1920, 1080}, {0, 0, 1920, 1032}},
                      1.5,
                      {297, 27, 1326, 1005}},
        // 168 DPI: 1547 x 1173 would be cut off: the largest scale that fits the work area.
        PlacementCase{"Full_HD_at_175",
                      1.75,
                      {{0, 0, 1920, 1080}, {0, 0, 1920, 1010}},
                      1.5074,
                      {293, 0, 1333, 1010}},
        // Qt at a scale factor of 1.75: logical pixels, so the monitor's scale is 1.
        PlacementCase{"Qt_logical_screen_at_175",
                      1.0,
                      {{0, 0, 1097, 617}, {0, 0, 1097, 617}},
                      0.9208,
                      {141, 0, 814, 617}},
        PlacementCase{"Laptop_1366_at_125",
                      1.25,
                      {{0, 0, 1366, 768}, {0, 0, 1366, 728}},
                      1.0865,
                      {203, 0, 960, 728}},
        // A screen smaller than the window itself: below 1.
        PlacementCase{"Small_screen_below_1",
                      1.0,
                      {{0, 0, 800, 600}, {0, 0, 800, 570}},
                      0.8507,
                      {24, 0, 752, 570}},
        // A panel on the left and on top: the work area does not start at the origin.
        PlacementCase{"Work_area_offset",
                      1.0,
                      {{0, 0, 1000, 720}, {60, 40, 940, 680}},
                      1.0,
                      {60, 40, 884, 670}},
        // Two monitors: centred on both, then moved onto the one whose work area is given.
        PlacementCase{"Second_monitor_to_the_right",
                      1.0,
                      {{0, 0, 3840, 1080}, {0, 0, 1920, 1040}},
                      1.0,
                      {1036, 205, 884, 670}},
        // A screen that reports no free area: centred on the desktop at the monitor's scale, not
        // shrunk to nothing.
        PlacementCase{
            "No_work_area", 1.0, {{0, 0, 1920, 1080}, {0, 0, 0, 0}}, 1.0, {518, 205, 884, 670}},
        // A scale that is not a number of ten thousandths.
        PlacementCase{"Unknown_scale_is_one",
                      0.0,
                      {{0, 0, 1920, 1080}, {0, 0, 1920, 1040}},
                      1.0,
                      {518, 205, 884, 670}}),
    [](const testing::TestParamInfo<PlacementCase>& param) { return param.param.name; });

// A change of density while the game runs: Windows suggests a corner for the new size.
TEST(PlaceWindowNearTest, TakesTheSuggestedCornerKeptInsideTheWorkArea) {
    const ScreenAreas fullHd{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}};
    struct Case {
        const char* name;
        double monitorScale;
        int left;
        int top;
        double scale;
        Rect frame;
    };
    const Case cases[] = {
        {"inside", 1.25, 100, 50, 1.25, {100, 50, 1105, 838}},
        {"beyond the right and bottom", 1.5, 1000, 500, 1.5, {594, 35, 1326, 1005}},
        {"beyond the left and top", 1.0, -300, -20, 1.0, {0, 0, 884, 670}},
        // Too large at the new scale: the largest that fits, centred, whatever was suggested.
        {"too large", 2.0, 10, 10, 1.5522, {274, 0, 1372, 1040}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WindowPlacement placed =
            PlaceWindowNear(kBoard, c.monitorScale, fullHd, c.left, c.top);
        EXPECT_DOUBLE_EQ(placed.scale, c.scale);
        EXPECT_EQ(placed.frame.left, c.frame.left);
        EXPECT_EQ(placed.frame.top, c.frame.top);
        EXPECT_EQ(placed.frame.width, c.frame.width);
        EXPECT_EQ(placed.frame.height, c.frame.height);
    }

    // A screen that reports no free area: the corner stands and the scale is the monitor's.
    const WindowPlacement placed =
        PlaceWindowNear(kBoard, 1.5, {{0, 0, 1920, 1080}, {0, 0, 0, 0}}, 40, 30);
    EXPECT_DOUBLE_EQ(placed.scale, 1.5);
    EXPECT_EQ(placed.frame.left, 40);
    EXPECT_EQ(placed.frame.top, 30);
}

TEST(PlaceWindowOverTest, TakesTheOtherWindowsScaleCentredOnIt) {
    constexpr layout::Size kReward{880, 670};
    struct Case {
        const char* name;
        WindowPlacement under;
        Rect frame;
    };
    const Case cases[] = {
        // As far from the board's edges on both sides: 2 pixels each at 1.
        {"layout size", {1.0, {518, 205, 884, 670}}, {520, 205, 880, 670}},
        // 1425 - 1418 = 7: the half rounded, as centring both on the desktop gives it.
        {"fitted, odd difference", {1.6119, {247, 0, 1425, 1080}}, {251, 0, 1418, 1080}},
        // The width limits: the reward's own fit would be 1000 / 880, larger.
        {"narrow screen", {1.1312, {0, 371, 1000, 758}}, {3, 371, 995, 758}},
        {"left of the desktop's origin", {1.5, {-1500, -40, 1326, 1005}}, {-1497, -40, 1320, 1005}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WindowPlacement placed = PlaceWindowOver(kReward, c.under);
        EXPECT_DOUBLE_EQ(placed.scale, c.under.scale);
        EXPECT_EQ(placed.frame.left, c.frame.left);
        EXPECT_EQ(placed.frame.top, c.frame.top);
        EXPECT_EQ(placed.frame.width, c.frame.width);
        EXPECT_EQ(placed.frame.height, c.frame.height);
    }
}

// A font grows no more than the scale: rounded down, where rounding to the nearest pixel made 11
// pixels 14 at 1.25 (27 % larger) and 13 pixels 20 at 1.5.
TEST(ScaledFontSizeTest, RoundsDown) {
    const struct {
        int layoutPixels;
        double scale;
        int size;
    } cases[] = {
        {11, 1.0, 11},
        {11, 1.25, 13},
        {11, 1.5, 16},
        {13, 1.5, 19},
        {19, 1.6119, 30},
        {12, 1.25, 15},
        {13, 0.8507, 11},
        {29, 1.75, 50},
        {13, 1.75, 22},
        {19, 1.75, 33},
        {13, 0.9208, 11},
        // Whole products stay whole, though binary fractions fall a hair short of them.
        {20, 1.15, 23},
        {10, 1.1, 11},
        // A font never vanishes.
        {1, 0.5, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ScaledFontSize(c.layoutPixels, c.scale), c.size)
            << c.layoutPixels << " at " << c.scale;
    }
}

TEST(ScaledTest, RectanglesThatTouchStillTouch) {
    for (const double scale : {1.0, 1.25, 1.5, 1.75, 0.9208, 0.8507}) {
        for (int column = 0; column < 10; ++column) {
            const Rect card = Scaled(Rect{column * 60, 0, 60, 60}, scale);
            const Rect next = Scaled(Rect{(column + 1) * 60, 0, 60, 60}, scale);
            EXPECT_EQ(card.left + card.width, next.left) << scale << " column " << column;
        }
    }
    EXPECT_EQ(Scaled(Rect{60, 120, 60, 60}, 1.5).width, 90);
    EXPECT_EQ(Scaled(Rect{60, 120, 60, 60}, 1.75).left, 105);
}

TEST(ScaledTest, EveryScreenPointFallsBackIntoTheLayoutPixelItCameFrom) {
    for (const double scale : {1.0, 1.25, 1.5, 1.75, 2.0, 0.9208, 0.8507}) {
        for (int layoutPixel = 0; layoutPixel < 700; ++layoutPixel) {
            for (int x = Scaled(layoutPixel, scale); x < Scaled(layoutPixel + 1, scale); ++x) {
                ASSERT_EQ(Unscaled(x, scale), layoutPixel) << "scale " << scale << " at " << x;
            }
        }
    }
}

TEST(PlaceWindowOverTest, TheRewardWindowLiesWhollyOverABoardFittedToANarrowScreen) {
    // The board at its own size on a full HD screen, and fitted to a narrow one, where the width
    // limits and the reward's own fit would differ from the board's.
    const WindowPlacement fullHd{1.0, {518, 205, 884, 670}};
    const WindowPlacement reward = PlaceWindowOver({880, 670}, fullHd);
    EXPECT_DOUBLE_EQ(reward.scale, 1.0);
    EXPECT_EQ(reward.frame.left, 520) << "where centring on the desktop put it";
    EXPECT_EQ(reward.frame.top, 205);
    EXPECT_EQ(reward.frame.width, 880);
    EXPECT_EQ(reward.frame.height, 670);

    const WindowPlacement narrow = PlaceWindow(kBoard, 1.0, {{0, 0, 800, 1000}, {0, 0, 800, 1000}});
    const WindowPlacement over = PlaceWindowOver({880, 670}, narrow);
    EXPECT_DOUBLE_EQ(over.scale, narrow.scale);
    EXPECT_EQ(over.frame.width, Scaled(880, narrow.scale));
    EXPECT_GE(over.frame.left, narrow.frame.left);
    EXPECT_LE(over.frame.left + over.frame.width, narrow.frame.left + narrow.frame.width);
    EXPECT_EQ(over.frame.top, narrow.frame.top);
}

}  // namespace
}  // namespace zenthoria::ui
