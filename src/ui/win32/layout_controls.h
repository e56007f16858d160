#pragma once

#include <windows.h>

#include <array>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "ui/layout/window_layout.h"
#include "ui/win32/gdi_handles.h"
#include "ui/win32/layout_text.h"

namespace zenthoria::ui::win32 {

// The native controls of one window, built from its layout: BUTTON push and radio buttons,
// STATIC labels, raised panels that group radio buttons, and picture frames. The buttons and the
// opaque labels are drawn here: their texts break into the lines they have at the layout's size
// and keep their proportions at every scale of the window. Each control gets its layout name as
// its window text's owner: Find() looks it up, NameOf() maps a WM_COMMAND id back. The fonts and
// brushes they use live here, as long as the controls.
class LayoutControls {
  public:
    // Creates every control in the window, in the layout's order, at the window's scale (layout
    // pixels to device pixels, fonts included), places them in its tab order and checks the
    // selected radio buttons. Throws when a control cannot be created.
    LayoutControls(HWND window, const layout::WindowLayout& windowLayout, double scale);

    // Moves and sizes every control for a new scale of the window, with fonts made for it.
    void Rescale(double scale);

    // The control of that name; throws std::out_of_range when the layout has none.
    HWND Find(std::string_view name) const;
    // The name of the control with this id (the low word of WM_COMMAND's wParam), or empty.
    std::string_view NameOf(WPARAM commandId) const;
    // The layout of the control with this handle, or null.
    const layout::ControlLayout* LayoutOf(HWND control) const;

    // Where the focus goes when the window is first activated.
    HWND FirstInTabOrder() const { return firstInTabOrder_; }

    // The messages that every window of the game handles alike for its controls: the labels'
    // colours and drawing, the focus kept across activation as a dialog keeps it, and Enter on
    // the focused push button. nullopt for any other message, which the window handles itself.
    std::optional<LRESULT> HandleControlMessage(HWND window, UINT message, WPARAM wParam,
                                                LPARAM lParam);
    // The answer to WM_CTLCOLORSTATIC for a label of the layout (its colours and brush), or
    // nullopt for any other control.
    std::optional<LRESULT> LabelColours(HDC context, HWND control) const;
    // Draws an opaque label of the layout for WM_DRAWITEM: its colour, and its text in white
    // lines broken at word boundaries, each centred, from the top. False for any other control.
    bool DrawLabel(const DRAWITEMSTRUCT& item);
    // Draws a push or radio button of the layout for WM_DRAWITEM, in the system's look at the
    // window's scale. False for any other control.
    bool DrawButton(const DRAWITEMSTRUCT& item);

  private:
    struct Entry {
        const layout::ControlLayout* layout;
        HWND handle;
        HFONT font;
    };
    Entry Create(HWND window, const layout::WindowLayout& windowLayout,
                 const layout::ControlLayout& control, int id);
    layout::Font LayoutFontOf(const layout::ControlLayout& control) const;
    // Tahoma of this device pixel size, made once for as long as the scale lasts.
    HFONT Font(int pixelSize, bool bold);
    // The advances of that font as the system draws it (DrawnAdvances), the font selected into
    // the context; found once for as long as the scale lasts.
    const std::array<int, 256>& DrawnAdvancesOf(HDC context, int pixelSize, bool bold);
    // The control's font at the window's scale, which it is given as its own (WM_SETFONT).
    HFONT FontFor(const layout::ControlLayout& control);
    // Draws the control's text in its room (shifted by shift device pixels) and returns the
    // rectangle its lines take.
    RECT DrawLayoutText(HDC context, const layout::ControlLayout& control, std::string_view text,
                        const TextRoom& room, COLORREF colour, bool embossed, POINT shift);
    // Where a radio button's text starts, in layout pixels.
    int RadioTextLeft(HDC context, const layout::ControlLayout& radio);
    // Selects this radio button and none of the others of its panel.
    void Select(HWND radio);
    LRESULT FocusedPushButtonAsDefault(HWND window) const;
    // The control's place at the current scale, in its parent's device pixels.
    RECT PlaceOf(const layout::ControlLayout& control, HFONT font) const;
    void ChainTabOrder();

    const Entry* EntryOf(HWND control) const;

    layout::Font windowFont_;
    double scale_;
    std::vector<Entry> controls_;
    HWND focus_ = nullptr;  // the control that had the focus when the window was deactivated
    std::map<std::pair<int, bool>, FontHandle> fonts_;  // by device pixel size and weight
    std::map<std::pair<int, bool>, std::optional<std::array<int, 256>>> drawnAdvances_;
    BrushHandle labelBrush_;
    HWND firstInTabOrder_ = nullptr;
};

// Shows this bitmap (not owned; null for none) in a picture frame made by LayoutControls.
void SetFramePicture(HWND frame, HBITMAP bitmap);

}  // namespace zenthoria::ui::win32
