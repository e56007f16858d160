#pragma once

#include <windows.h>

#include "ui/common/window_scale.h"

namespace zenthoria::ui::win32 {

// Pixels per inch at which the layout's pixels are drawn one to one.
inline constexpr int kLayoutDpi = 96;

// The pixels per inch of a monitor as this program sees them. Uses GetDpiForMonitor where Windows
// has it (8.1 on), else the screen's LOGPIXELSY, which is what older Windows and Wine report.
int MonitorDpi(HMONITOR monitor);

// The pixels per inch a window is drawn at: GetDpiForWindow where Windows has it (10 on), else
// those of the window's monitor.
int WindowDpi(HWND window);

// Layout pixels to device pixels at this density.
double ScaleOfDpi(int dpi);

// The monitor that holds the centre of the whole desktop, where the game's windows are placed.
HMONITOR MonitorAtDesktopCentre();

// The whole desktop (every monitor) and this monitor's work area, in device pixels.
ScreenAreas ScreenAreasOf(HMONITOR monitor);

}  // namespace zenthoria::ui::win32
