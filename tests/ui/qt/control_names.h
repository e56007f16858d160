// The windows' controls as the tests find them: by the object names the layouts give them.
#pragma once

namespace zenthoria::ui::testing::controls {

// The board window and its controls, top to bottom.
inline constexpr const char* kBoardWindow = "Game";
inline constexpr const char* kTitleLabel = "Label5";
inline constexpr const char* kNewGameButton = "Button1";
inline constexpr const char* kChangeLevelButton = "Button3";
inline constexpr const char* kLevelPanel = "Panel1";
inline constexpr const char* kEasyRadio = "Radio1";
inline constexpr const char* kHardRadio = "Radio2";
inline constexpr const char* kChangePicturesButton = "Button5";
inline constexpr const char* kPicturesPanel = "Panel2";
inline constexpr const char* kFirstPicturesRadio = "RadioButton5";
inline constexpr const char* kSecondPicturesRadio = "RadioButton6";
inline constexpr const char* kHintLabel = "Label2";
inline constexpr const char* kExitButton = "Button2";
inline constexpr const char* kClockLabel = "Label3";
inline constexpr const char* kClockTimer = "Timer1";

// The reward window's buttons and its picture.
inline constexpr const char* kBackButton = "Button1";
inline constexpr const char* kSaveButton = "Button2";
inline constexpr const char* kPictureFrame = "Image1";

}  // namespace zenthoria::ui::testing::controls
