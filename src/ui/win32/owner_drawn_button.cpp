#include "ui/win32/owner_drawn_button.h"

namespace zenthoria::ui::win32 {
namespace {

// The user data of a button holds kRadio and the check state.
constexpr LONG_PTR kRadio = 0x10;
constexpr LONG_PTR kCheckMask = 0x3;

WNDPROC& SystemButtonProcedure() {
    static WNDPROC procedure = nullptr;
    return procedure;
}

void SetCheck(HWND button, LONG_PTR data, WPARAM check) {
    SetWindowLongPtrA(button, GWLP_USERDATA, (data & ~kCheckMask) | (check == BST_CHECKED ? 1 : 0));
    // The selected radio button is its group's tab stop, as the system's radio buttons keep it.
    const LONG_PTR style = GetWindowLongPtrA(button, GWL_STYLE);
    SetWindowLongPtrA(button, GWL_STYLE,
                      check == BST_CHECKED ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP));
    InvalidateRect(button, nullptr, FALSE);
}

LRESULT CALLBACK ButtonProcedure(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
    const LONG_PTR data = GetWindowLongPtrA(button, GWLP_USERDATA);
    const WNDPROC system = SystemButtonProcedure();
    if (message == WM_LBUTTONDBLCLK) {
        // The second press of a double click presses the button again, as on a system push
        // button; an owner-drawn one would only report the double click.
        return CallWindowProcA(system, button, WM_LBUTTONDOWN, wParam, lParam);
    }
    if ((data & kRadio) == 0) {
        return CallWindowProcA(system, button, message, wParam, lParam);
    }
    switch (message) {
        case WM_GETDLGCODE:
            // The dialog manager moves among a group's radio buttons with the arrow keys.
            return DLGC_BUTTON | DLGC_RADIOBUTTON;
        case BM_GETCHECK:
            return data & kCheckMask;
        case BM_SETCHECK:
            SetCheck(button, data, wParam);
            return 0;
        case WM_SETFOCUS: {
            const LRESULT result = CallWindowProcA(system, button, message, wParam, lParam);
            // Reached by the keyboard (the arrow keys), a radio button is selected; a press
            // of the mouse holds the capture and selects it by its click.
            if ((data & kCheckMask) == 0 && GetCapture() != button) {
                SendMessageA(button, BM_CLICK, 0, 0);
            }
            return result;
        }
        default:
            return CallWindowProcA(system, button, message, wParam, lParam);
    }
}

}  // namespace

void MakeOwnerDrawnButton(HWND button, bool radio) {
    SetWindowLongPtrA(button, GWLP_USERDATA, radio ? kRadio : 0);
    const auto previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ButtonProcedure)));
    if (previous != &ButtonProcedure) {
        SystemButtonProcedure() = previous;
    }
}

}  // namespace zenthoria::ui::win32
