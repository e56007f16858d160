/*
 * Starts window timers through one replaceable function shared by the whole process, and turns its
 * refusal into an exception.
 */
#include "ui/win32/clock_timer.h"

#include <stdexcept>
#include <utility>

namespace zenthoria::ui::win32 {
namespace {

bool SystemTimer(HWND window, UINT_PTR id, UINT milliseconds) {
    // Without a callback the ticks reach the window as WM_TIMER; an id already running on that
    // window is restarted.
    return SetTimer(window, id, milliseconds, nullptr) != 0;
}

TimerStarter& Starter() {
    static TimerStarter starter = SystemTimer;
    return starter;
}

}  // namespace

void StartWindowTimer(HWND window, UINT_PTR id, UINT milliseconds) {
    if (!Starter()(window, id, milliseconds)) {
        throw std::runtime_error("Not enough timers available");
    }
}

TimerStarter SetTimerStarter(TimerStarter starter) {
    return std::exchange(Starter(), starter ? std::move(starter) : TimerStarter(SystemTimer));
}

}  // namespace zenthoria::ui::win32
