#pragma once

#include <windows.h>

#include <functional>

namespace zenthoria::ui::win32 {

// Starts (or restarts) a window's timer. Throws, with the text the player reads, when the system
// has no timer to give.
void StartWindowTimer(HWND window, UINT_PTR id, UINT milliseconds);

// Who asks the system for a timer: SetTimer unless tests put one here that refuses (given none,
// SetTimer again). True when the timer runs. Returns the one it replaces.
using TimerStarter = std::function<bool(HWND window, UINT_PTR id, UINT milliseconds)>;
TimerStarter SetTimerStarter(TimerStarter starter);

}  // namespace zenthoria::ui::win32
