#pragma once

#include <windows.h>

#include "ui/common/window_scale.h"
#include "ui/layout/window_layout.h"

namespace zenthoria::ui::win32 {

// A top-level window of the game whose messages reach a C++ object. Every message is one event:
// a failure inside it ends it and is shown in the error box, and the game goes on.
class NativeWindow {
  public:
    NativeWindow() = default;
    NativeWindow(const NativeWindow&) = delete;
    NativeWindow& operator=(const NativeWindow&) = delete;
    // Destroys the window if it still exists, without telling the object, which is half gone:
    // a window whose destruction does something calls Destroy() in its own destructor.
    virtual ~NativeWindow();

    HWND Handle() const { return handle_; }
    // Layout pixels to device pixels, for everything in the window.
    double Scale() const { return scale_; }
    // Where the window is on the screen, in device pixels, and its scale.
    WindowPlacement Placement() const;

  protected:
    // Registers the class once (double clicks on, the game's icon, the button-face colour) and
    // creates the borderless window, hidden, at that scale, place and size.
    // clipChildren: the window's own drawing leaves its controls alone; without it, it paints
    // beneath them, for controls that let it show through.
    void Create(const char* className, const WindowPlacement& placement, HWND owner,
                bool clipChildren);
    // Moves and sizes the window; at a new scale its controls and pictures follow, and it is
    // painted anew.
    void Place(const WindowPlacement& placement);
    // The window's own handling; what it does not handle goes to DefWindowProc.
    virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    // The window has moved to a new scale (its monitor's density or the screen changed): its
    // controls and pictures follow. The window itself is already in its new place and size.
    virtual void Rescaled() = 0;
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);
    // Destroys the window now, its WM_DESTROY handled by the object; nothing if already gone.
    void Destroy();

  private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND handle_ = nullptr;
    double scale_ = 1.0;
};

// Registers a window class of the game's once; a later call for the same name does nothing.
// Throws when the class cannot be registered.
void RegisterWindowClassOnce(const char* className, WNDPROC procedure, UINT style, HICON icon,
                             HBRUSH background);

}  // namespace zenthoria::ui::win32
