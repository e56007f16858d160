/*
 * Starts a program, finds its window and collects its exit code from outside. The constructor
 * records whether the start succeeded, and the other methods check that before using the process
 * handles, which the destructor closes.
 */
#include "game_process_win32.h"

namespace zenthoria::test_support {

GameProcess::GameProcess(const std::wstring& executable, const std::wstring& workingFolder) {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    // The quotes keep a path with spaces together as one argument. CreateProcessW may write to
    // this buffer, so it cannot be a constant string.
    std::wstring commandLine = L"\"" + executable + L"\"";
    started_ = CreateProcessW(executable.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                              nullptr, workingFolder.empty() ? nullptr : workingFolder.c_str(),
                              &startup, &process_) != 0;
}

GameProcess::~GameProcess() {
    if (started_) {
        // A zero timeout only asks whether the process still runs.
        if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
            TerminateProcess(process_.hProcess, 99);
        }
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }
}

HWND GameProcess::WaitForWindow(const wchar_t* windowClass, DWORD timeoutMs) const {
    if (!started_) {
        return nullptr;
    }
    // Set before the idle wait, so both waits share one time limit; the loop still looks at least
    // once.
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    WaitForInputIdle(process_.hProcess, timeoutMs);
    do {
        for (HWND window = FindWindowExW(nullptr, nullptr, windowClass, nullptr); window != nullptr;
             window = FindWindowExW(nullptr, window, windowClass, nullptr)) {
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            // Another process may have a window of the same class, so the owner is compared and
            // the search goes on after a mismatch.
            if (owner == process_.dwProcessId && IsWindowVisible(window)) {
                return window;
            }
        }
        Sleep(100);
    } while (GetTickCount64() < deadline);
    return nullptr;
}

long GameProcess::ExitCode() const {
    if (!started_ || WaitForSingleObject(process_.hProcess, 60000) != WAIT_OBJECT_0) {
        return -1;
    }
    DWORD code = 0;
    GetExitCodeProcess(process_.hProcess, &code);
    return static_cast<long>(code);
}

}  // namespace zenthoria::test_support
