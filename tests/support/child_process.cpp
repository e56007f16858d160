/*
 * Runs test code in forked children, so that changes to the environment, the user id or a violent
 * end stay out of the test process. RunInChild sends the body's text back through a pipe and waits
 * for the end; StartChild returns at once and leaves the waiting to WaitForChild.
 */
#include "child_process.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <stdexcept>

namespace zenthoria::test_support {
namespace {

constexpr int kBodyThrew = 1;
constexpr int kCannotDropPrivileges = 2;

bool DropPrivileges() {
    if (geteuid() != 0) {
        return true;
    }
    // Groups go first: once the user id is dropped, the process may no longer change them.
    return setgroups(0, nullptr) == 0 && setgid(kUnprivilegedId) == 0 &&
           setuid(kUnprivilegedId) == 0;
}

void WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        // A pipe may take only part of the text, so the rest is offered again from where it
        // stopped.
        const ssize_t written = write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return;
        }
        done += static_cast<std::size_t>(written);
    }
}

std::string ReadAll(int fd) {
    std::string text;
    std::array<char, 4096> buffer{};
    for (;;) {
        const ssize_t count = read(fd, buffer.data(), buffer.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return text;
        }
        text.append(buffer.data(), static_cast<std::size_t>(count));
    }
}

}  // namespace

ChildOutcome RunInChild(const std::function<std::string()>& body, bool dropPrivileges) {
    std::array<int, 2> pipeFds{};
    if (pipe(pipeFds.data()) != 0) {
        throw std::runtime_error("pipe() failed");
    }
    const pid_t child = fork();
    if (child < 0) {
        throw std::runtime_error("fork() failed");
    }
    if (child == 0) {
        close(pipeFds[0]);
        if (dropPrivileges && !DropPrivileges()) {
            // _exit skips the exit handlers and stream buffers copied from the parent, which would
            // otherwise run or be flushed twice.
            _exit(kCannotDropPrivileges);
        }
        try {
            WriteAll(pipeFds[1], body());
        } catch (...) {
            _exit(kBodyThrew);
        }
        _exit(0);
    }
    // The parent's own write end must be closed, or the read below would never see the end of the
    // pipe.
    close(pipeFds[1]);
    ChildOutcome outcome;
    // Read before waiting: a child with more text than the pipe holds blocks until someone reads,
    // and would never exit.
    outcome.output = ReadAll(pipeFds[0]);
    close(pipeFds[0]);
    const int status = WaitForChild(child);
    outcome.exitedNormally = WIFEXITED(status);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

pid_t StartChild(const std::function<void()>& body) {
    const pid_t child = fork();
    if (child < 0) {
        throw std::runtime_error("fork() failed");
    }
    if (child == 0) {
        try {
            body();
        } catch (...) {
            _exit(kBodyThrew);
        }
        _exit(0);
    }
    return child;
}

int WaitForChild(pid_t child) {
    int status = 0;
    // A signal can interrupt the wait while the child still runs, so it is taken up again.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

}  // namespace zenthoria::test_support
