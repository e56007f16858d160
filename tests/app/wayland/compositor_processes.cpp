/*
 * Runs the programs of a Wayland test as child processes and prepares the folders and files they
 * need. A start forks, redirects the child's streams, changes its user if asked, and only then
 * replaces it with the program; ending one signals it, waits and kills it if need be. Folders for
 * the compositor are made by the test's user and then handed over, which matters only when the
 * test runs as root. The game is started through the same path, but keeps the test's user and gets
 * an environment built from scratch.
 */
#include "compositor_processes.h"

#include <glob.h>
#include <grp.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "child_process.h"
#include "game_process.h"

namespace zenthoria::app::testing {
namespace {

// The user that runs the compositor: root may not, so root hands it to "nobody".
bool BecomeCompositorUser() {
    if (::geteuid() != 0) {
        return true;
    }
    // Groups go first, because once the user id is given up the process may no longer change them.
    // Setting the real, effective and saved ids together leaves no way back to root.
    const gid_t group = test_support::kUnprivilegedId;
    const uid_t user = test_support::kUnprivilegedId;
    return ::setgroups(0, nullptr) == 0 && ::setresgid(group, group, group) == 0 &&
           ::setresuid(user, user, user) == 0;
}

}  // namespace

pid_t Spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
            const std::string& folder, const std::string& outputFile, bool asCompositorUser,
            int standardInput, int standardOutput) {
    // The pointers borrow the callers' strings, which outlive the fork; the child works on its own
    // copy of them. Both lists must end in a null pointer for execve. The first argument has to be
    // a path, since execve does not search PATH.
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& variable : environment) {
        envp.push_back(const_cast<char*>(variable.c_str()));
    }
    envp.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        if (standardInput >= 0) {
            ::dup2(standardInput, STDIN_FILENO);
        }
        if (standardOutput >= 0) {
            ::dup2(standardOutput, STDOUT_FILENO);
        }
        // Opened before the change of user and of folder, so the test's own rights apply and a
        // relative path counts from the test's folder. If it cannot be opened, the child keeps the
        // streams it has.
        if (!outputFile.empty()) {
            std::FILE* log = std::fopen(outputFile.c_str(), "w");
            if (log != nullptr) {
                ::dup2(::fileno(log), STDERR_FILENO);
                if (standardOutput < 0) {
                    ::dup2(::fileno(log), STDOUT_FILENO);
                }
            }
        }
        if (asCompositorUser && !BecomeCompositorUser()) {
            ::_exit(126);
        }
        // Should the test itself die (a crash, CTest's timeout), nothing it started lives on. Set
        // after the change of user, which clears it.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // Entered after the change of user, so a folder closed to that user ends the child with
        // 127 here.
        if (!folder.empty() && ::chdir(folder.c_str()) != 0) {
            ::_exit(127);
        }
        // execve takes the strings as non-const for C's sake; it does not change them.
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    // A failed fork comes back as -1, which EndChild passes over.
    return child;
}

void EndChild(pid_t& child, int signal, std::chrono::seconds grace) {
    // Such a value must never reach kill: 0 would signal the test's whole process group, and -1
    // every process it may signal.
    if (child <= 0) {
        return;
    }
    ::kill(child, signal);
    // The killed child is still waited for, so that no zombie stays behind; with -1 stored, a
    // second call does nothing.
    if (!WaitForProcessEnd(child, grace).ended) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        child = -1;
    }
}

std::string MakeFolder(const std::string& pattern) {
    // mkdtemp writes the name it chose over the pattern's closing XXXXXX, so it needs a copy it
    // may change.
    std::string path = pattern;
    if (::mkdtemp(path.data()) == nullptr) {
        throw std::runtime_error("cannot make " + pattern);
    }
    return path;
}

std::string MakeCompositorFolder(const std::string& pattern) {
    const std::string folder = MakeFolder(pattern);
    HandToCompositorUser(folder);
    ::chmod(folder.c_str(), 0700);
    return folder;
}

void HandToCompositorUser(const std::string& path) {
    // Without root the compositor runs as the test's own user, who already owns what the test
    // wrote.
    if (::geteuid() != 0) {
        return;
    }
    const uid_t user = test_support::kUnprivilegedId;
    if (::chown(path.c_str(), user, user) != 0) {
        throw std::runtime_error("cannot hand " + path + " to the compositor's user");
    }
}

std::string FirstMatch(const std::string& pattern) {
    glob_t found{};
    std::string path;
    if (::glob(pattern.c_str(), 0, nullptr, &found) == 0 && found.gl_pathc > 0) {
        // glob sorts its matches, so this is the first by name; it is copied before globfree
        // releases the list.
        path = found.gl_pathv[0];
    }
    ::globfree(&found);
    return path;
}

std::string CommandOutput(const std::string& line) {
    std::string output;
    std::FILE* pipe = ::popen(line.c_str(), "r");
    // A shell that could not be started looks the same to the caller as a command that printed
    // nothing; the command's exit status is dropped too.
    if (pipe == nullptr) {
        return output;
    }
    std::array<char, 4096> buffer{};
    std::size_t count = 0;
    while ((count = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        output.append(buffer.data(), count);
    }
    ::pclose(pipe);
    while (!output.empty() && output.back() == '\n') {
        output.pop_back();
    }
    return output;
}

pid_t StartGameOn(const std::string& socket, const std::string& runtimeFolder,
                  const std::string& workFolder, const std::string& configFolder) {
    std::vector<std::string> environment = {
        "WAYLAND_DISPLAY=" + socket,       "XDG_RUNTIME_DIR=" + runtimeFolder,
        "XDG_CONFIG_HOME=" + configFolder, "HOME=" + workFolder,
        "QT_QPA_PLATFORM=wayland",         "SDL_AUDIODRIVER=dummy"};
    // Qt's Wayland and EGL libraries keep no frame pointers: only full unwinding gives their
    // leaks whole stacks, which the leak suppressions can name.
    bool leakOptions = false;
    // Each setting is a copy, so the option is added for this game alone. Options are joined by
    // colons, which keeps those already given.
    for (std::string setting : SanitizerSettings()) {
        if (setting.starts_with("LSAN_OPTIONS=")) {
            setting += ":fast_unwind_on_malloc=0";
            leakOptions = true;
        }
        environment.push_back(setting);
    }
    // With no leak options to extend, the presence of ASAN_OPTIONS decides whether the variable is
    // added by itself.
    if (!leakOptions && std::getenv("ASAN_OPTIONS") != nullptr) {
        environment.push_back("LSAN_OPTIONS=fast_unwind_on_malloc=0");
    }
    return Spawn({ZENTHORIA_GAME}, environment, workFolder, runtimeFolder + "/game.log", false);
}

}  // namespace zenthoria::app::testing
