#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// The two windows' layouts, described without any toolkit, so that every front end builds the
// same windows from them and a change of layout is one edit. Coordinates and sizes are pixels at
// 96 dots per inch.
namespace zenthoria::ui::layout {

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct Size {
    int width = 0;
    int height = 0;
};

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    bool operator==(const Rgb&) const = default;
};

// The labels' opaque dark blue.
inline constexpr Rgb kLabelBlue{22, 17, 86};
inline constexpr Rgb kWhite{255, 255, 255};

enum class ControlKind {
    Label,  // opaque or transparent text, lines broken at word boundaries
    PushButton,
    Panel,        // a raised one-pixel bevel that groups the radio buttons placed in it
    RadioButton,  // one group per panel: exactly one is selected
    Picture,      // a frame the window fills with a picture, stretched to its size
};

// Colours that are not fixed here come from the platform's system colours.
enum class TextColour { System, White };
enum class Background { System, LabelBlue, Transparent };

// Every font of the game is the embedded Tahoma-compatible face.
struct Font {
    int pixelSize = 0;
    bool bold = false;
};

struct ControlLayout {
    std::string_view name{};  // the control's name; front ends give it to the control as its id
    ControlKind kind = ControlKind::Label;
    std::string_view parent{};  // the panel the control lies in, or empty for the window itself
    Rect place{};               // relative to the parent's client area
    std::string_view text{};    // shown as it stands: "&" is a plain character
    Font font{};
    TextColour textColour = TextColour::System;
    Background background = Background::System;
    bool enabled = true;
    bool selected = false;     // radio buttons
    bool wrapsText = false;    // radio buttons whose text breaks at word boundaries
    bool sizedToText = false;  // the label's size follows its text; place gives the corner only
    int tabOrder = -1;         // among the controls with the same parent; -1: takes no focus
};

struct WindowLayout {
    std::string_view name{};  // the window's own name
    Size clientSize{};
    Font font{};                                // inherited by the controls that name none
    std::span<const ControlLayout> controls{};  // in the order of their creation

    // The control of that name; throws std::out_of_range for a name the layout does not have.
    const ControlLayout& Control(std::string_view controlName) const;
};

}  // namespace zenthoria::ui::layout
