#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

namespace zenthoria::ui::win32 {

// GDI objects and device contexts released at the end of their owner's life.
struct GdiObjectDeleter {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
using BitmapHandle = std::unique_ptr<std::remove_pointer_t<HBITMAP>, GdiObjectDeleter>;
using FontHandle = std::unique_ptr<std::remove_pointer_t<HFONT>, GdiObjectDeleter>;
using BrushHandle = std::unique_ptr<std::remove_pointer_t<HBRUSH>, GdiObjectDeleter>;

// A memory device context with one bitmap selected into it, for copying from or onto it.
class BitmapSurface {
  public:
    explicit BitmapSurface(HBITMAP bitmap)
        : context_(CreateCompatibleDC(nullptr)), previous_(SelectObject(context_, bitmap)) {}
    BitmapSurface(const BitmapSurface&) = delete;
    BitmapSurface& operator=(const BitmapSurface&) = delete;
    ~BitmapSurface() {
        SelectObject(context_, previous_);
        DeleteDC(context_);
    }
    HDC Context() const { return context_; }

  private:
    HDC context_;
    HGDIOBJ previous_;
};

// The window's own device context, outside a paint request.
class WindowSurface {
  public:
    explicit WindowSurface(HWND window) : window_(window), context_(GetDC(window)) {}
    WindowSurface(const WindowSurface&) = delete;
    WindowSurface& operator=(const WindowSurface&) = delete;
    ~WindowSurface() { ReleaseDC(window_, context_); }
    HDC Context() const { return context_; }

  private:
    HWND window_;
    HDC context_;
};

// One paint request: validates the window's update region also when painting fails.
class PaintScope {
  public:
    explicit PaintScope(HWND window) : window_(window), context_(BeginPaint(window, &paint_)) {}
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    ~PaintScope() { EndPaint(window_, &paint_); }
    HDC Context() const { return context_; }

  private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC context_;
};

}  // namespace zenthoria::ui::win32
