#include "ui/win32/layout_controls.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>
#include <string>
#include <utility>

#include "ui/common/window_scale.h"
#include "ui/win32/bitmaps.h"
#include "ui/win32/drawn_advances.h"
#include "ui/win32/layout_text.h"
#include "ui/win32/native_window.h"
#include "ui/win32/owner_drawn_button.h"
#include "ui/win32/tahoma_font.h"

namespace zenthoria::ui::win32 {
namespace {

using layout::Background;
using layout::ControlKind;
using layout::ControlLayout;

constexpr int kFirstControlId = 1000;
constexpr const char* kPanelClass = "ZenthoriaPanel";
constexpr const char* kPictureClass = "ZenthoriaPicture";

COLORREF Colour(layout::Rgb rgb) {
    return RGB(rgb.red, rgb.green, rgb.blue);
}

// A panel paints the window colour with a raised one-pixel bevel and takes no input of its own;
// its radio buttons are its children. What they tell their parent (drawing requests and clicks)
// goes on to the window, which draws and selects them.
LRESULT CALLBACK PanelProcedure(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        const PaintScope paint(panel);
        RECT area{};
        GetClientRect(panel, &area);
        DrawEdge(paint.Context(), &area, BDR_RAISEDINNER, BF_RECT);
        return 0;
    }
    if (message == WM_DRAWITEM || message == WM_COMMAND) {
        return SendMessageA(GetParent(panel), message, wParam, lParam);
    }
    return DefWindowProcA(panel, message, wParam, lParam);
}

// A picture frame shows the bitmap it is given at its top-left corner, and otherwise nothing:
// what lies beneath shows through.
LRESULT CALLBACK PictureProcedure(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        const PaintScope paint(frame);
        const auto bitmap = reinterpret_cast<HBITMAP>(GetWindowLongPtrA(frame, GWLP_USERDATA));
        if (bitmap != nullptr) {
            DrawBitmap(paint.Context(), bitmap, 0, 0);
        }
        return 0;
    }
    if (message == WM_ERASEBKGND) {
        return 1;
    }
    return DefWindowProcA(frame, message, wParam, lParam);
}

struct NativeKind {
    const char* className;
    DWORD style;
    DWORD extendedStyle;
};

// A radio button opens its panel's group when it is the first of the panel in tab order.
bool OpensGroup(const layout::WindowLayout& windowLayout, const ControlLayout& radio) {
    return std::ranges::none_of(windowLayout.controls, [&](const ControlLayout& other) {
        return other.kind == ControlKind::RadioButton && other.parent == radio.parent &&
               other.tabOrder < radio.tabOrder;
    });
}

NativeKind KindOf(const layout::WindowLayout& windowLayout, const ControlLayout& control) {
    switch (control.kind) {
        case ControlKind::Label:
            // SS_NOTIFY: a press on a label belongs to the label, never to the board beneath.
            // Opaque labels are drawn by LayoutControls::DrawLabel, which breaks their lines
            // as the other front end does.
            return {"STATIC",
                    static_cast<DWORD>(SS_NOPREFIX | SS_NOTIFY |
                                       (control.background == Background::Transparent
                                            ? SS_LEFTNOWORDWRAP
                                            : SS_OWNERDRAW)),
                    0};
        case ControlKind::PushButton:
            // Drawn by LayoutControls::DrawButton, as the radio buttons are.
            return {"BUTTON", static_cast<DWORD>(WS_TABSTOP | BS_OWNERDRAW), 0};
        case ControlKind::Panel:
            // The dialog manager looks for tab stops inside a control parent.
            return {kPanelClass, 0, WS_EX_CONTROLPARENT};
        case ControlKind::RadioButton:
            return {"BUTTON",
                    static_cast<DWORD>(BS_OWNERDRAW |
                                       (OpensGroup(windowLayout, control) ? WS_GROUP : 0)),
                    0};
        case ControlKind::Picture:
            return {kPictureClass, 0, 0};
    }
    return {"STATIC", 0, 0};
}

// A button reads a single "&" as an accelerator mark; the layout's texts have none.
std::string ButtonText(std::string_view text) {
    std::string escaped;
    for (const char character : text) {
        escaped += character;
        if (character == '&') {
            escaped += '&';
        }
    }
    return escaped;
}

SIZE TextSize(HFONT font, std::string_view text) {
    const HDC screen = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(screen, font);
    SIZE size{};
    GetTextExtentPoint32A(screen, text.data(), static_cast<int>(text.size()), &size);
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    return size;
}

}  // namespace

LayoutControls::LayoutControls(HWND window, const layout::WindowLayout& windowLayout, double scale)
    : windowFont_(windowLayout.font),
      scale_(scale),
      labelBrush_(CreateSolidBrush(Colour(layout::kLabelBlue))) {
    RegisterWindowClassOnce(kPanelClass, PanelProcedure, 0, nullptr,
                            GetSysColorBrush(COLOR_BTNFACE));
    RegisterWindowClassOnce(kPictureClass, PictureProcedure, 0, nullptr, nullptr);
    int id = kFirstControlId;
    for (const ControlLayout& control : windowLayout.controls) {
        controls_.push_back(Create(window, windowLayout, control, id++));
    }
    ChainTabOrder();
}

LayoutControls::Entry LayoutControls::Create(HWND window, const layout::WindowLayout& windowLayout,
                                             const ControlLayout& control, int id) {
    const HWND parent = control.parent.empty() ? window : Find(control.parent);
    const NativeKind kind = KindOf(windowLayout, control);
    const bool isButton =
        control.kind == ControlKind::PushButton || control.kind == ControlKind::RadioButton;
    const std::string text = isButton ? ButtonText(control.text) : std::string(control.text);
    const HFONT font = FontFor(control);
    const RECT place = PlaceOf(control, font);
    const HWND handle = CreateWindowExA(
        kind.extendedStyle, kind.className, text.c_str(),
        WS_CHILD | WS_VISIBLE | kind.style | (control.enabled ? 0 : WS_DISABLED), place.left,
        place.top, place.right - place.left, place.bottom - place.top, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
    if (handle == nullptr) {
        throw std::runtime_error("Cannot create the control " + std::string(control.name));
    }
    SendMessageA(handle, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (isButton) {
        MakeOwnerDrawnButton(handle, control.kind == ControlKind::RadioButton);
    }
    if (control.kind == ControlKind::RadioButton && control.selected) {
        // Checking a radio button also makes it its group's tab stop.
        SendMessageA(handle, BM_SETCHECK, BST_CHECKED, 0);
    }
    return {&control, handle, font};
}

layout::Font LayoutControls::LayoutFontOf(const ControlLayout& control) const {
    return control.font.pixelSize > 0 ? control.font : windowFont_;
}

HFONT LayoutControls::Font(int pixelSize, bool bold) {
    FontHandle& slot = fonts_[{pixelSize, bold}];
    if (!slot) {
        slot = TahomaFont(pixelSize, bold);
    }
    return slot.get();
}

const std::array<int, 256>& LayoutControls::DrawnAdvancesOf(HDC context, int pixelSize, bool bold) {
    auto& slot = drawnAdvances_[{pixelSize, bold}];
    if (!slot) {
        slot = DrawnAdvances(context);
    }
    return *slot;
}

HFONT LayoutControls::FontFor(const ControlLayout& control) {
    const layout::Font font = LayoutFontOf(control);
    // Drawn at the scaled size, so that the letters are as sharp as at 96 pixels per inch, and
    // never larger than the scale makes the boxes.
    return Font(ScaledFontSize(font.pixelSize, scale_), font.bold);
}

RECT LayoutControls::PlaceOf(const ControlLayout& control, HFONT font) const {
    const layout::Rect place = Scaled(control.place, scale_);
    if (control.sizedToText) {
        const SIZE size = TextSize(font, control.text);
        return {place.left, place.top, place.left + size.cx, place.top + size.cy};
    }
    return {place.left, place.top, place.left + place.width, place.top + place.height};
}

void LayoutControls::Rescale(double scale) {
    scale_ = scale;
    // The old fonts stay until every control has let go of them.
    auto oldFonts = std::move(fonts_);
    fonts_.clear();
    drawnAdvances_.clear();
    for (Entry& entry : controls_) {
        entry.font = FontFor(*entry.layout);
        const RECT place = PlaceOf(*entry.layout, entry.font);
        SetWindowPos(entry.handle, nullptr, place.left, place.top, place.right - place.left,
                     place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageA(entry.handle, WM_SETFONT, reinterpret_cast<WPARAM>(entry.font), TRUE);
    }
}

// The dialog manager moves the focus in the order of the controls among their siblings, so the
// siblings are put in their tab order, and the first one that can take the focus is noted.
void LayoutControls::ChainTabOrder() {
    std::vector<std::pair<const ControlLayout*, HWND>> ordered;
    for (const Entry& entry : controls_) {
        if (entry.layout->tabOrder >= 0) {
            ordered.emplace_back(entry.layout, entry.handle);
        }
    }
    std::ranges::stable_sort(ordered, [](const auto& left, const auto& right) {
        return left.first->tabOrder < right.first->tabOrder;
    });
    std::map<std::string_view, HWND> lastOfParent;
    for (const auto& [control, handle] : ordered) {
        const auto last = lastOfParent.find(control->parent);
        SetWindowPos(handle, last == lastOfParent.end() ? HWND_TOP : last->second, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        lastOfParent[control->parent] = handle;
    }
    for (const auto& [control, handle] : ordered) {
        if (control->parent.empty() && control->kind != ControlKind::Panel && control->enabled) {
            firstInTabOrder_ = handle;
            break;
        }
    }
}

HWND LayoutControls::Find(std::string_view name) const {
    for (const Entry& entry : controls_) {
        if (entry.layout->name == name) {
            return entry.handle;
        }
    }
    throw std::out_of_range("no control " + std::string(name));
}

std::string_view LayoutControls::NameOf(WPARAM commandId) const {
    const auto index = static_cast<long long>(LOWORD(commandId)) - kFirstControlId;
    if (index < 0 || index >= static_cast<long long>(controls_.size())) {
        return {};
    }
    return controls_[static_cast<std::size_t>(index)].layout->name;
}

const LayoutControls::Entry* LayoutControls::EntryOf(HWND control) const {
    for (const Entry& entry : controls_) {
        if (entry.handle == control) {
            return &entry;
        }
    }
    return nullptr;
}

const ControlLayout* LayoutControls::LayoutOf(HWND control) const {
    const Entry* entry = EntryOf(control);
    return entry != nullptr ? entry->layout : nullptr;
}

RECT LayoutControls::DrawLayoutText(HDC context, const ControlLayout& control,
                                    std::string_view text, const TextRoom& room, COLORREF colour,
                                    bool embossed, POINT shift) {
    // Broken into lines and measured with the layout's font at its own size; drawn with the font
    // at the text's scale, each line where the layout puts it and as long as it is there, times
    // the scale, its letters spaced as that font spaces them.
    const layout::Font font = LayoutFontOf(control);
    const HGDIOBJ previousFont = SelectObject(context, Font(font.pixelSize, font.bold));
    const LaidOutText laidOut = LayOutText(context, text, room.wraps ? room.area.width : 0);
    const PlacedText placed = PlaceText(laidOut, room, scale_);
    const int drawnSize = ScaledFontSize(font.pixelSize, placed.textScale);
    SelectObject(context, Font(drawnSize, font.bold));
    // At the layout's own size the text is drawn as the system draws it; only another size needs
    // the advances that font is really drawn with.
    const bool asLaidOut = placed.textScale == 1.0;
    const std::array<int, 256>* drawnAdvances =
        asLaidOut ? nullptr : &DrawnAdvancesOf(context, drawnSize, font.bold);
    SetBkMode(context, TRANSPARENT);
    const UINT previousAlign = SetTextAlign(context, TA_BASELINE | TA_LEFT);
    RECT bounds{0, 0, 0, 0};
    for (std::size_t index = 0; index < placed.lines.size(); ++index) {
        const TextLine& line = laidOut.lines[index];
        PlacedLine at = placed.lines[index];
        if (!asLaidOut) {
            std::vector<int> drawn;
            for (const char character : line.text) {
                drawn.push_back((*drawnAdvances)[static_cast<unsigned char>(character)]);
            }
            at = FitToFont(at, drawn, room.centred);
        }
        const int width = std::accumulate(at.advances.begin(), at.advances.end(), 0);
        const INT* spacing = asLaidOut ? nullptr : at.advances.data();
        const auto draw = [&](int dx, int dy) {
            ExtTextOutA(context, at.left + shift.x + dx, at.baseline + shift.y + dy, 0, nullptr,
                        line.text.data(), static_cast<UINT>(line.text.size()), spacing);
        };
        if (embossed) {
            // The system's look of a disabled text: engraved, a light copy beneath and right.
            SetTextColor(context, GetSysColor(COLOR_3DHILIGHT));
            draw(1, 1);
        }
        SetTextColor(context, colour);
        draw(0, 0);
        TEXTMETRICA metrics{};
        GetTextMetricsA(context, &metrics);
        const RECT lineBounds{at.left + shift.x, at.baseline + shift.y - metrics.tmAscent,
                              at.left + shift.x + width, at.baseline + shift.y + metrics.tmDescent};
        UnionRect(&bounds, &bounds, &lineBounds);
    }
    SetTextAlign(context, previousAlign);
    SelectObject(context, previousFont);
    return bounds;
}

bool LayoutControls::DrawLabel(const DRAWITEMSTRUCT& item) {
    const Entry* entry = EntryOf(item.hwndItem);
    if (entry == nullptr || entry->layout->kind != ControlKind::Label) {
        return false;
    }
    const ControlLayout& label = *entry->layout;
    const HDC context = item.hDC;
    const RECT area = item.rcItem;
    FillRect(context, &area,
             label.background == Background::LabelBlue ? labelBrush_.get()
                                                       : GetSysColorBrush(COLOR_BTNFACE));
    // The label's current text: the clock's changes every second.
    const int length = GetWindowTextLengthA(item.hwndItem);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowTextA(item.hwndItem, text.data(), length + 1)));
    const TextRoom room{{0, 0, label.place.width, label.place.height}, true, true, false};
    DrawLayoutText(context, label, text, room,
                   label.textColour == layout::TextColour::White ? Colour(layout::kWhite)
                                                                 : GetSysColor(COLOR_WINDOWTEXT),
                   false, {area.left, area.top});
    return true;
}

bool LayoutControls::DrawButton(const DRAWITEMSTRUCT& item) {
    const Entry* entry = EntryOf(item.hwndItem);
    if (entry == nullptr || (entry->layout->kind != ControlKind::PushButton &&
                             entry->layout->kind != ControlKind::RadioButton)) {
        return false;
    }
    const ControlLayout& button = *entry->layout;
    const HDC context = item.hDC;
    RECT area = item.rcItem;
    const bool disabled = (item.itemState & ODS_DISABLED) != 0;
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    const bool focusShown =
        (item.itemState & ODS_FOCUS) != 0 && (item.itemState & ODS_NOFOCUSRECT) == 0;
    FillRect(context, &area, GetSysColorBrush(COLOR_BTNFACE));
    const COLORREF colour = GetSysColor(disabled ? COLOR_3DSHADOW : COLOR_BTNTEXT);
    const int width = button.place.width;
    const int height = button.place.height;
    if (button.kind == ControlKind::PushButton) {
        DrawFrameControl(context, &area, DFC_BUTTON,
                         DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0U));
        // Inside the raised edges, which are two device pixels wide at every scale, with a pixel
        // to spare for the engraved copy of a disabled text and for the shift of a pressed one.
        constexpr int kInset = 3;
        const int inset = std::max(kInset, static_cast<int>(std::ceil(kInset / scale_)));
        const TextRoom room{
            {inset, inset, width - 2 * inset, height - 2 * inset}, false, true, true};
        const POINT shift{area.left + (pressed ? 1 : 0), area.top + (pressed ? 1 : 0)};
        DrawLayoutText(context, button, button.text, room, colour, disabled, shift);
        if (focusShown) {
            const int focusInset = std::max(kInset, Scaled(kInset, scale_));
            InflateRect(&area, -focusInset, -focusInset);
            DrawFocusRect(context, &area);
        }
        return true;
    }
    // The round check box, drawn by the system at the scale's size, centred on the height.
    const int box = Scaled(12, scale_) + 1;
    RECT boxArea{area.left, area.top + (area.bottom - area.top - box) / 2, area.left + box, 0};
    boxArea.bottom = boxArea.top + box;
    const bool checked = SendMessageA(item.hwndItem, BM_GETCHECK, 0, 0) == BST_CHECKED;
    DrawFrameControl(context, &boxArea, DFC_BUTTON,
                     DFCS_BUTTONRADIO | (checked ? DFCS_CHECKED : 0U) |
                         (disabled ? DFCS_INACTIVE : 0U) | (pressed ? DFCS_PUSHED : 0U));
    const int textLeft = RadioTextLeft(context, button);
    const TextRoom room{{textLeft, 0, width - textLeft, height}, button.wrapsText, false, true};
    RECT bounds =
        DrawLayoutText(context, button, button.text, room, colour, disabled, {area.left, area.top});
    if (focusShown) {
        InflateRect(&bounds, 1, 1);
        IntersectRect(&bounds, &bounds, &area);
        DrawFocusRect(context, &bounds);
    }
    return true;
}

int LayoutControls::RadioTextLeft(HDC context, const ControlLayout& radio) {
    // At the layout's size: the 13-pixel check box, then half a digit's width, as the system's
    // radio buttons leave it.
    const layout::Font font = LayoutFontOf(radio);
    const HGDIOBJ previous = SelectObject(context, Font(font.pixelSize, font.bold));
    INT digit = 0;
    GetCharWidth32A(context, '0', '0', &digit);
    SelectObject(context, previous);
    return 13 + digit / 2;
}

void LayoutControls::Select(HWND radio) {
    const Entry* chosen = EntryOf(radio);
    for (const Entry& entry : controls_) {
        if (entry.layout->kind == ControlKind::RadioButton &&
            entry.layout->parent == chosen->layout->parent) {
            SendMessageA(entry.handle, BM_SETCHECK, entry.handle == radio ? BST_CHECKED : 0, 0);
        }
    }
}

std::optional<LRESULT> LayoutControls::LabelColours(HDC context, HWND control) const {
    const ControlLayout* label = LayoutOf(control);
    if (label == nullptr || label->kind != ControlKind::Label) {
        return std::nullopt;
    }
    SetTextColor(context, label->textColour == layout::TextColour::White
                              ? Colour(layout::kWhite)
                              : GetSysColor(COLOR_WINDOWTEXT));
    if (label->background == Background::Transparent) {
        SetBkMode(context, TRANSPARENT);
        return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
    }
    if (label->background == Background::LabelBlue) {
        SetBkColor(context, Colour(layout::kLabelBlue));
        return reinterpret_cast<LRESULT>(labelBrush_.get());
    }
    SetBkColor(context, GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}

namespace {

// The focus of a window as a dialog keeps it: remembered when the window is deactivated, given
// back (or to the first control) when it is activated.
void KeepFocusAcrossActivation(HWND window, WPARAM activation, HWND& remembered, HWND first) {
    if (LOWORD(activation) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        if (focus != nullptr && IsChild(window, focus)) {
            remembered = focus;
        }
        return;
    }
    const bool usable = remembered != nullptr && IsChild(window, remembered) &&
                        IsWindowEnabled(remembered) && IsWindowVisible(remembered);
    SetFocus(usable ? remembered : first);
}

}  // namespace

// The answer to DM_GETDEFID, which the dialog manager asks when Enter is pressed: the focused
// push button, so that Enter presses it as Space does; 0 when no push button has the focus.
LRESULT LayoutControls::FocusedPushButtonAsDefault(HWND window) const {
    const HWND focus = GetFocus();
    if (focus == nullptr || !IsChild(window, focus)) {
        return 0;
    }
    const ControlLayout* control = LayoutOf(focus);
    if (control == nullptr || control->kind != ControlKind::PushButton) {
        return 0;
    }
    return MAKELRESULT(GetDlgCtrlID(focus), DC_HASDEFID);
}

std::optional<LRESULT> LayoutControls::HandleControlMessage(HWND window, UINT message,
                                                            WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CTLCOLORSTATIC:
            return LabelColours(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
        case WM_DRAWITEM: {
            const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (DrawLabel(item) || DrawButton(item)) {
                return TRUE;
            }
            return std::nullopt;
        }
        case WM_COMMAND: {
            // A radio button that is clicked is selected, and the others of its group are not.
            const auto control = reinterpret_cast<HWND>(lParam);
            const ControlLayout* layout = control != nullptr ? LayoutOf(control) : nullptr;
            if (layout != nullptr && layout->kind == ControlKind::RadioButton) {
                if (HIWORD(wParam) == BN_CLICKED) {
                    Select(control);
                }
                return 0;
            }
            return std::nullopt;
        }
        case WM_ACTIVATE:
            KeepFocusAcrossActivation(window, wParam, focus_, firstInTabOrder_);
            return 0;
        case DM_GETDEFID:
            return FocusedPushButtonAsDefault(window);
        default:
            return std::nullopt;
    }
}

void SetFramePicture(HWND frame, HBITMAP bitmap) {
    SetWindowLongPtrA(frame, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(bitmap));
    InvalidateRect(frame, nullptr, FALSE);
}

}  // namespace zenthoria::ui::win32
