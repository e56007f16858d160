// Starting and ending what a Wayland test runs: a compositor and its helpers as "nobody" when the
// test runs as root (compositors refuse root), the game and the tools as the test's own user.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace zenthoria::app::testing {

// Generous: two cores shared with a build may be slow to start a compositor and a Qt program.
inline constexpr std::chrono::seconds kStartDeadline{30};

// Asks until the answer is yes, or the time is up.
template <typename Condition>
bool WaitUntil(Condition condition, std::chrono::steady_clock::duration within = kStartDeadline) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// Starts a program with exactly that environment, in `folder` (unless empty), its standard error
// and (unless given a pipe) output to `outputFile`; killed should the test die.
pid_t Spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
            const std::string& folder, const std::string& outputFile, bool asCompositorUser,
            int standardInput = -1, int standardOutput = -1);

// Sends the signal, and kills the child after the grace time; the child is -1 after.
void EndChild(pid_t& child, int signal, std::chrono::seconds grace);

// A new folder from a mkdtemp pattern.
std::string MakeFolder(const std::string& pattern);
// A new folder for the compositor: its user's own, closed to others.
std::string MakeCompositorFolder(const std::string& pattern);
// Hands a file the test wrote to the compositor's user.
void HandToCompositorUser(const std::string& path);

// The first path that matches a glob pattern, or "".
std::string FirstMatch(const std::string& pattern);

// The shell's output of one command, without its last line ends.
std::string CommandOutput(const std::string& line);

// Starts the game as a Wayland client of the compositor's socket, in `workFolder` with its
// settings below `configFolder`, writing its output to `runtimeFolder`/game.log.
pid_t StartGameOn(const std::string& socket, const std::string& runtimeFolder,
                  const std::string& workFolder, const std::string& configFolder);

}  // namespace zenthoria::app::testing
