// The yardstick for the game's start-up under Wine: a borderless window of the board's size that
// paints itself one colour and does nothing else. Closing it ends it.
#include <windows.h>

namespace {

constexpr COLORREF kColour = RGB(22, 17, 86);

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint{};
            // BeginPaint also marks the window's invalid area as painted. Without the BeginPaint
            // and EndPaint pair Windows would keep sending WM_PAINT.
            const HDC context = BeginPaint(window, &paint);
            const HBRUSH brush = CreateSolidBrush(kColour);
            FillRect(context, &paint.rcPaint, brush);
            // A brush is created at each paint, so it has to be deleted here or every repaint
            // would leave one more GDI object behind.
            DeleteObject(brush);
            EndPaint(window, &paint);
            return 0;
        }
        // The window isn't destroyed here: the quit message ends the loop in WinMain, and the
        // window goes with the process.
        case WM_CLOSE:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE /*previous*/, LPSTR /*commandLine*/,
                   int showCommand) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = "MinimalWindow";
    RegisterClassA(&windowClass);
    const int width = 884;
    const int height = 670;
    // Centred on the virtual screen, which spans all monitors: at 1920 x 1080 the corner is at
    // (1920 - 884) / 2 = 518 and (1080 - 670) / 2 = 205.
    const HWND window = CreateWindowExA(0, "MinimalWindow", "Minimal", WS_POPUP,
                                        (GetSystemMetrics(SM_CXVIRTUALSCREEN) - width) / 2,
                                        (GetSystemMetrics(SM_CYVIRTUALSCREEN) - height) / 2, width,
                                        height, nullptr, nullptr, instance, nullptr);
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    MSG message{};
    // GetMessageA gives 0 for WM_QUIT and -1 for an error, so the test for more than 0 ends the
    // loop on both.
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        DispatchMessageA(&message);
    }
    return 0;
}
