#pragma once

#include <string_view>

#include "ui/layout/window_layout.h"

namespace zenthoria::ui::layout {

// The board window ("Game", 884 x 670): the card board on the left, the side panel of controls on
// the right.
const WindowLayout& BoardWindowLayout();

// The reward window ("game2", 880 x 670): the reward picture, its Back and Save buttons.
const WindowLayout& RewardWindowLayout();

// The names of the controls that the front ends and tests look up.
namespace board {
inline constexpr std::string_view kCredits = "Label5";
inline constexpr std::string_view kNewGame = "Button1";
inline constexpr std::string_view kChangeLevel = "Button3";
inline constexpr std::string_view kLevelPanel = "Panel1";
inline constexpr std::string_view kEasy = "Radio1";
inline constexpr std::string_view kHard = "Radio2";
inline constexpr std::string_view kImagesPack = "Button5";  // there is one pack: always disabled
inline constexpr std::string_view kPackPanel = "Panel2";
inline constexpr std::string_view kFirstPack = "RadioButton5";
inline constexpr std::string_view kSecondPack = "RadioButton6";  // always disabled
inline constexpr std::string_view kHint = "Label2";
inline constexpr std::string_view kExit = "Button2";
inline constexpr std::string_view kClock = "Label3";
}  // namespace board

namespace reward {
inline constexpr std::string_view kPicture = "Image1";
inline constexpr std::string_view kSizeCaption = "Label1";
inline constexpr std::string_view kBack = "Button1";
inline constexpr std::string_view kSave = "Button2";
}  // namespace reward

}  // namespace zenthoria::ui::layout
