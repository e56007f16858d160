// What the tests of the real executable share, whatever the display it runs on: how the game
// ended, the counter it left, and the environment that a sanitized build passes on to it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace zenthoria::app::testing {

// How a process ended.
struct ProcessEnd {
    bool ended = false;  // false: still running at the deadline
    int exitCode = -1;   // when it exited
    int signal = 0;      // when a signal ended it
};

// The data of the "Set" line in the game's settings below `configFolder` ("dword:00000006"), or
// "" when there is none.
std::string StoredSet(const std::string& configFolder);

// Waits for the child to end: a ProcessEnd that has not ended when it still runs at the deadline.
// Once it has ended, `child` becomes -1.
ProcessEnd WaitForProcessEnd(pid_t& child, std::chrono::seconds deadline);

// "VARIABLE=value" for each sanitizer option the tests run with, so that a sanitized build runs
// the game sanitized too, with the same options (and suppressions).
std::vector<std::string> SanitizerSettings();

}  // namespace zenthoria::app::testing
