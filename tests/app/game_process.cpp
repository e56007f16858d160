/*
 * Helpers around a game process: they collect the sanitizer options to start it with, poll for its
 * end, and read the counter from the settings it wrote.
 */
#include "game_process.h"

#include <sys/wait.h>

#include <cstdlib>
#include <optional>
#include <thread>

#include "key_file_helpers.h"

namespace zenthoria::app::testing {

std::string StoredSet(const std::string& configFolder) {
    const std::optional<std::string> text =
        test_support::ReadWholeFile(test_support::GameKeyFile(configFolder));
    const std::string prefix = "\"Set\"=";
    const std::size_t at = text ? text->find(prefix) : std::string::npos;
    if (at == std::string::npos) {
        return "";
    }
    const std::size_t start = at + prefix.size();
    // Without a newline, find gives npos, and substr cuts the oversized count down to the end of
    // the text.
    return text->substr(start, text->find('\n', start) - start);
}

ProcessEnd WaitForProcessEnd(pid_t& child, std::chrono::seconds deadline) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point giveUp = Clock::now() + deadline;
    while (Clock::now() < giveUp) {
        int status = 0;
        // WNOHANG returns 0 at once while the child runs, so the loop can keep to the deadline.
        const pid_t ended = ::waitpid(child, &status, WNOHANG);
        if (ended == child) {
            // The child is reaped now and its id may be reused, so the caller must not signal it
            // again.
            child = -1;
            return ProcessEnd{true, WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                              WIFSIGNALED(status) ? WTERMSIG(status) : 0};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return ProcessEnd{};
}

std::vector<std::string> SanitizerSettings() {
    std::vector<std::string> settings;
    for (const char* variable : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS", "TSAN_OPTIONS"}) {
        if (const char* options = std::getenv(variable)) {
            settings.push_back(std::string(variable) + "=" + options);
        }
    }
    return settings;
}

}  // namespace zenthoria::app::testing
