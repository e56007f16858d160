/*
 * Ties a Win32 window to a C++ object and keeps its place and scale. Create passes the object
 * through CreateWindowEx, and Procedure stores it in the window's user data at WM_NCCREATE, hands
 * later messages to OnMessage, and breaks the link at WM_NCDESTROY. Placement and Place speak in
 * screen coordinates whether or not the window is minimised.
 */
#include "ui/win32/native_window.h"

#include <stdexcept>
#include <string>

#include "ui/common/window_scale.h"
#include "ui/win32/error_box.h"

namespace zenthoria::ui::win32 {
namespace {

// A minimised window's normal place is kept in workspace coordinates, which start at the primary
// monitor's work area instead of at the screen's origin.
POINT WorkspaceOrigin() {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (GetMonitorInfoA(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info) == 0) {
        return {0, 0};
    }
    // With a 40 pixel taskbar along the top of the primary monitor this gives {0, 40}.
    return {info.rcWork.left - info.rcMonitor.left, info.rcWork.top - info.rcMonitor.top};
}

}  // namespace

void RegisterWindowClassOnce(const char* className, WNDPROC procedure, UINT style, HICON icon,
                             HBRUSH background) {
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSEXA known{};
    known.cbSize = sizeof(known);
    // A class already registered keeps its first procedure, style, icon and background; the
    // arguments of a later call are ignored.
    if (GetClassInfoExA(instance, className, &known) != 0) {
        return;
    }
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = style;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = icon;
    windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = className;
    if (RegisterClassExA(&windowClass) == 0) {
        throw std::runtime_error(std::string("Cannot register the window class ") + className);
    }
}

NativeWindow::~NativeWindow() {
    if (handle_ != nullptr) {
        // Cleared first, so that the messages DestroyWindow sends go to DefWindowProc: the derived
        // part is already destroyed, and OnMessage is pure virtual here.
        SetWindowLongPtrA(handle_, GWLP_USERDATA, 0);
        DestroyWindow(handle_);
    }
}

void NativeWindow::Destroy() {
    if (handle_ != nullptr) {
        // WM_NCDESTROY arrives within this call and sets handle_ to null, so the base destructor
        // then finds nothing left to destroy.
        DestroyWindow(handle_);
    }
}

void NativeWindow::Create(const char* className, const WindowPlacement& placement, HWND owner,
                          bool clipChildren) {
    // Each press of a double click reaches the window as a press of its own.
    RegisterWindowClassOnce(className, Procedure, CS_DBLCLKS,
                            LoadIconA(GetModuleHandleA(nullptr), "MAINICON"),
                            GetSysColorBrush(COLOR_BTNFACE));
    // Set before the window is created, because OnMessage already runs during CreateWindowEx and
    // may ask for Scale().
    scale_ = placement.scale;
    const layout::Rect& frame = placement.frame;
    // WS_POPUP alone: no frame, no caption, so the outer size is the client size.
    // The window's text is the application's title: the taskbar shows it.
    const HWND created =
        CreateWindowExA(0, className, kApplicationTitle,
                        WS_POPUP | (clipChildren ? WS_CLIPCHILDREN : 0U), frame.left, frame.top,
                        frame.width, frame.height, owner, nullptr, GetModuleHandleA(nullptr), this);
    if (created == nullptr) {
        throw std::runtime_error(std::string("Cannot create the window ") + className);
    }
}

WindowPlacement NativeWindow::Placement() const {
    RECT frame{};
    if (IsIconic(handle_) != FALSE) {
        // Minimised, the window is where it will come back to.
        WINDOWPLACEMENT placement{};
        placement.length = sizeof(placement);
        GetWindowPlacement(handle_, &placement);
        frame = placement.rcNormalPosition;
        const POINT origin = WorkspaceOrigin();
        OffsetRect(&frame, origin.x, origin.y);
    } else {
        GetWindowRect(handle_, &frame);
    }
    return {scale_, {frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top}};
}

void NativeWindow::Place(const WindowPlacement& placement) {
    // Compared before scale_ is overwritten, and scale_ is set before the move, whose messages may
    // already read it.
    const bool rescaled = placement.scale != scale_;
    scale_ = placement.scale;
    const layout::Rect& frame = placement.frame;
    if (IsIconic(handle_) != FALSE) {
        // A minimised window is moved where it comes back to, not where its icon is.
        WINDOWPLACEMENT normal{};
        normal.length = sizeof(normal);
        GetWindowPlacement(handle_, &normal);
        const POINT origin = WorkspaceOrigin();
        normal.rcNormalPosition = {frame.left - origin.x, frame.top - origin.y,
                                   frame.left + frame.width - origin.x,
                                   frame.top + frame.height - origin.y};
        // Keeps the window minimised and does not activate it while its normal place changes.
        normal.showCmd = SW_SHOWMINNOACTIVE;
        SetWindowPlacement(handle_, &normal);
    } else {
        SetWindowPos(handle_, nullptr, frame.left, frame.top, frame.width, frame.height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Comes after the move, since Rescaled counts on the window having its new place and size.
    if (rescaled) {
        Rescaled();
        InvalidateRect(handle_, nullptr, TRUE);
    }
}

LRESULT NativeWindow::Default(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(handle_, message, wParam, lParam);
}

LRESULT CALLBACK NativeWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<NativeWindow*>(
            reinterpret_cast<const CREATESTRUCTA*>(lParam)->lpCreateParams);
        // Stored before OnMessage sees this message, because Default passes handle_ on to
        // DefWindowProc.
        self->handle_ = window;
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<NativeWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // Messages sent before WM_NCCREATE, or after the link is cut, have no object to go to.
    if (self == nullptr) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
    // The last message a window gets. Both links are cut here, so the object no longer holds a
    // dead handle; OnMessage does not see this message.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        self->handle_ = nullptr;
        return DefWindowProcA(window, message, wParam, lParam);
    }
    // An exception must not unwind through the system's code that called this procedure, so it
    // ends here and the message counts as answered with 0. For WM_NCCREATE that answer makes the
    // creation fail, and Create then throws.
    try {
        return self->OnMessage(message, wParam, lParam);
    } catch (...) {
        ReportCurrentFailure();
        return 0;
    }
}

}  // namespace zenthoria::ui::win32
