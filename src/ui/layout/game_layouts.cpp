/*
 * Describes the board and reward windows as two constant tables with one row per control. Small
 * builder functions fill in what controls of a kind share and leave the rest at the defaults of
 * ControlLayout, such as the empty parent that means the window itself. Two accessors join a table
 * to its window's name, size and font, and return the same object at every call. Names have to be
 * unique within one table only: Button1 occurs in both.
 */
#include "ui/layout/game_layouts.h"

#include <array>

namespace zenthoria::ui::layout {
namespace {

constexpr Font kButtonFont{13, true};
constexpr Font kRadioFont{11, false};

constexpr ControlLayout PushButton(std::string_view name, Rect place, std::string_view text,
                                   Font font, int tabOrder, bool enabled = true) {
    // Designated initialisers must keep the order in which ControlLayout declares its fields.
    return {.name = name,
            .kind = ControlKind::PushButton,
            .place = place,
            .text = text,
            .font = font,
            .enabled = enabled,
            .tabOrder = tabOrder};
}

// The board's labels: white bold text on opaque dark blue.
constexpr ControlLayout BlueLabel(std::string_view name, Rect place, std::string_view text,
                                  int pixelSize) {
    // The tab order stays at its default of -1, so these labels take no focus.
    return {.name = name,
            .kind = ControlKind::Label,
            .place = place,
            .text = text,
            .font = {pixelSize, true},
            .textColour = TextColour::White,
            .background = Background::LabelBlue};
}

// A panel takes a place in the window's tab order, while the radio buttons inside it count from 0
// again.
constexpr ControlLayout Panel(std::string_view name, Rect place, int tabOrder) {
    return {.name = name, .kind = ControlKind::Panel, .place = place, .tabOrder = tabOrder};
}

// The place is relative to the panel: EASY at 8, 14 in the panel at 680, 208 lies at 688, 222 in
// the window.
constexpr ControlLayout Radio(std::string_view name, std::string_view panel, Rect place,
                              std::string_view text, bool selected, int tabOrder) {
    return {.name = name,
            .kind = ControlKind::RadioButton,
            .parent = panel,
            .place = place,
            .text = text,
            .font = kRadioFont,
            .selected = selected,
            .tabOrder = tabOrder};
}

// The image-pack choices: two lines of text in a narrow button.
constexpr ControlLayout PackRadio(std::string_view name, Rect place, std::string_view text,
                                  bool selected, int tabOrder, bool enabled) {
    // Starting from Radio keeps the radio font and the grouping; the panel is fixed here, so that
    // both packs fall into one group.
    ControlLayout radio = Radio(name, board::kPackPanel, place, text, selected, tabOrder);
    radio.wrapsText = true;
    radio.enabled = enabled;
    return radio;
}

// The rows are in order of creation, so each panel stands before the radio buttons that name it as
// parent. Each panel has one button selected at the start: HARD and the first pack.
constexpr std::array kBoardControls = {
    BlueLabel(board::kCredits, {680, 40, 161, 48},
              "Zenthoria  -  a game by             Korbelin             Oltrasque ", 13),
    PushButton(board::kNewGame, {680, 96, 160, 40}, "Start a new game", kButtonFont, 0),
    PushButton(board::kChangeLevel, {680, 152, 160, 40}, "Change the game level", kButtonFont, 1),
    Panel(board::kLevelPanel, {680, 208, 159, 40}, 2),
    Radio(board::kEasy, board::kLevelPanel, {8, 14, 49, 17}, "EASY", false, 0),
    Radio(board::kHard, board::kLevelPanel, {104, 14, 49, 17}, "HARD", true, 1),
    PushButton(board::kImagesPack, {680, 264, 160, 40}, "Change the ImagesPack", kButtonFont, 3,
               false),
    Panel(board::kPackPanel, {680, 320, 161, 105}, 4),
    PackRadio(board::kFirstPack, {8, 16, 145, 41}, "ImagesPack1 : Animals, Autos, Cartoons, Girls",
              true, 0, true),
    PackRadio(board::kSecondPack, {8, 56, 145, 33}, "ImagesPack2 : Flowers, Animals, Girls & . . .",
              false, 1, false),
    BlueLabel(board::kHint, {680, 440, 161, 57},
              "Try to win the game within 300 seconds and then every time you win , a cute "
              "picture will be shown !",
              11),
    PushButton(board::kExit, {680, 504, 160, 40}, "Exit the game", kButtonFont, 5),
    BlueLabel(board::kClock, {680, 584, 160, 25}, "Time : 0 s", 19),
};

// Back comes first in the tab order although Save lies above it (top 552 against 608). The picture
// ends at 8 + 657 = 665, left of both buttons at 712.
constexpr std::array kRewardControls = {
    ControlLayout{
        .name = reward::kPicture, .kind = ControlKind::Picture, .place = {8, 88, 657, 505}},
    // The caption is fixed: it does not follow the size of the picture shown.
    ControlLayout{.name = reward::kSizeCaption,
                  .kind = ControlKind::Label,
                  .place = {184, 16, 307, 35},
                  .text = "Actual size : 1024 x 768",
                  .font = {29, false},
                  .background = Background::Transparent,
                  .sizedToText = true},
    PushButton(reward::kBack, {712, 608, 140, 40}, "Back", {11, false}, 0),
    PushButton(reward::kSave, {712, 552, 140, 40}, "Save it to game directory", {11, false}, 1),
};

}  // namespace

// The layout holds a span into a table with static storage, so the returned reference and its
// controls stay valid for the whole run.
const WindowLayout& BoardWindowLayout() {
    static const WindowLayout layout{
        .name = "Game", .clientSize = {884, 670}, .font = {13, false}, .controls = kBoardControls};
    return layout;
}

const WindowLayout& RewardWindowLayout() {
    static const WindowLayout layout{.name = "game2",
                                     .clientSize = {880, 670},
                                     .font = {11, false},
                                     .controls = kRewardControls};
    return layout;
}

}  // namespace zenthoria::ui::layout
