#pragma once

#include <windows.h>

namespace zenthoria::ui::win32 {

// The game's push and radio buttons are the system's BUTTON controls, which keep their keyboard,
// focus and click behaviour, drawn by their window (BS_OWNERDRAW, WM_DRAWITEM) so that their texts
// follow the window's scale as the labels do. To the system an owner-drawn button is a push button;
// this makes a BS_OWNERDRAW button made for a radio button behave as one: it keeps its check state
// (BM_SETCHECK, BM_GETCHECK), is its group's tab stop while checked, is moved to by the arrow keys
// and checked when the keyboard gives it the focus. Checking it when clicked (BN_CLICKED) and
// unchecking the others of its group is left to its window, which knows the group. Both kinds
// press again at the second press of a double click, as a system push button does.
void MakeOwnerDrawnButton(HWND button, bool radio);

}  // namespace zenthoria::ui::win32
