// The real zenthoria.exe, started as a player starts it, for the tests that drive the program
// from outside: its windows found by their class, its exit code.
#pragma once

#include <windows.h>

#include <string>

namespace zenthoria::test_support {

class GameProcess {
  public:
    // Starts the program with no arguments, in the working folder if one is given (as a shortcut
    // does), else in the caller's.
    explicit GameProcess(const std::wstring& executable, const std::wstring& workingFolder = {});
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;
    // Ends the program if it still runs.
    ~GameProcess();

    bool Started() const { return started_; }

    // A visible top-level window of this class that the program made, once the program waits for
    // input and the window shows; nullptr if none shows within the time.
    HWND WaitForWindow(const wchar_t* windowClass, DWORD timeoutMs = 60000) const;

    // The exit code, once the program has ended; -1 if it does not end within a minute.
    long ExitCode() const;

  private:
    PROCESS_INFORMATION process_{};
    bool started_ = false;
};

}  // namespace zenthoria::test_support
