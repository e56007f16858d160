/*
 * Reads monitor densities and desktop areas and turns them into the scale and bounds that windows
 * are placed by. Density queries go from the most specific source to the most general: window,
 * monitor, whole screen, and finally the layout's own density, so they yield a positive number.
 * The current screen is read through a replaceable source, which by default asks the system on
 * each call.
 */
#include "ui/win32/display_scale.h"

#include <utility>

namespace zenthoria::ui::win32 {
namespace {

// The newer calls are looked up when first needed, so that the program still starts where they
// are missing.
using DpiForWindowCall = UINT(WINAPI*)(HWND);
using DpiForMonitorCall = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI

template <typename Call>
Call Lookup(HMODULE module, const char* name) {
    if (module == nullptr) {
        return nullptr;
    }
    // The usual way to reach a function that may be missing; the type is the documented one.
    return reinterpret_cast<Call>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

DpiForWindowCall DpiForWindow() {
    // Looked up once; a null result is kept too, and callers then take their fallback.
    static const auto call =
        Lookup<DpiForWindowCall>(GetModuleHandleA("user32.dll"), "GetDpiForWindow");
    return call;
}

DpiForMonitorCall DpiForMonitor() {
    // shcore.dll stays loaded for the life of the process once found.
    static const auto call =
        Lookup<DpiForMonitorCall>(LoadLibraryA("shcore.dll"), "GetDpiForMonitor");
    return call;
}

int ScreenDpi() {
    const HDC screen = GetDC(nullptr);
    const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen != nullptr) {
        ReleaseDC(nullptr, screen);
    }
    return dpi > 0 ? dpi : kLayoutDpi;
}

layout::Rect RectOf(const RECT& rect) {
    // Edges become a size: left 100 and right 900 give a width of 800.
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

GameScreen SystemGameScreen() {
    const HMONITOR monitor = MonitorAtDesktopCentre();
    return {ScaleOfDpi(MonitorDpi(monitor)), ScreenAreasOf(monitor)};
}

GameScreenSource& ScreenSource() {
    static GameScreenSource source = SystemGameScreen;
    return source;
}

}  // namespace

int MonitorDpi(HMONITOR monitor) {
    if (const auto call = DpiForMonitor(); call != nullptr && monitor != nullptr) {
        UINT x = 0;
        UINT y = 0;
        // A failed call or a zero density falls through to the screen's value.
        if (SUCCEEDED(call(monitor, kEffectiveDpi, &x, &y)) && y > 0) {
            return static_cast<int>(y);
        }
    }
    return ScreenDpi();
}

int WindowDpi(HWND window) {
    if (const auto call = DpiForWindow(); call != nullptr) {
        if (const UINT dpi = call(window); dpi > 0) {
            return static_cast<int>(dpi);
        }
    }
    return MonitorDpi(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST));
}

double ScaleOfDpi(int dpi) {
    // 144 gives 1.5; zero or less counts as 96 and gives 1.0.
    return static_cast<double>(dpi > 0 ? dpi : kLayoutDpi) / kLayoutDpi;
}

HMONITOR MonitorAtDesktopCentre() {
    // The desktop's origin is negative when a monitor lies left of or above the primary one: from
    // -1920 with a width of 3840, the centre is at x = 0.
    const POINT centre{
        GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN) / 2,
        GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN) / 2};
    // With monitors of unequal size the centre can lie on none of them, hence the nearest.
    return MonitorFromPoint(centre, MONITOR_DEFAULTTONEAREST);
}

ScreenAreas ScreenAreasOf(HMONITOR monitor) {
    const layout::Rect desktop{
        GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
        GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    MONITORINFO info{};
    // GetMonitorInfoA fails unless the size is set first.
    info.cbSize = sizeof(info);
    if (monitor == nullptr || GetMonitorInfoA(monitor, &info) == 0) {
        // Without monitor details the whole desktop stands in for the work area.
        return {desktop, desktop};
    }
    return {desktop, RectOf(info.rcWork)};
}

GameScreen CurrentGameScreen() {
    return ScreenSource()();
}

GameScreenSource SetGameScreenSource(GameScreenSource source) {
    return std::exchange(ScreenSource(),
                         source ? std::move(source) : GameScreenSource(SystemGameScreen));
}

}  // namespace zenthoria::ui::win32
