#pragma once

#include <windows.h>

#include <functional>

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

// What the board window is fitted to: the monitor at the desktop's centre, its scale and areas.
struct GameScreen {
    double monitorScale = 1.0;
    ScreenAreas areas;
};

// The screen as it is now, read anew at every call: monitors come and go, and their sizes,
// work areas and densities change while the game runs.
GameScreen CurrentGameScreen();

// Who reads the screen: the system unless tests put another screen here (given none, the system
// again). Returns the one it replaces.
using GameScreenSource = std::function<GameScreen()>;
GameScreenSource SetGameScreenSource(GameScreenSource source);

}  // namespace zenthoria::ui::win32
