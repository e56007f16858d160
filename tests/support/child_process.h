#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

namespace zenthoria::test_support {

// The user and group "nobody": permission bits bind it, unlike root.
inline constexpr uid_t kUnprivilegedId = 65534;

struct ChildOutcome {
    bool exitedNormally = false;
    int exitCode = -1;
    std::string output;  // what the child's body returned
};

// Runs `body` in a fork()ed child and hands back what it returned. With dropPrivileges, a child
// of root first becomes kUnprivilegedId, so that permission checks apply to it. Exceptions
// escaping `body` end the child with exit code 1.
ChildOutcome RunInChild(const std::function<std::string()>& body, bool dropPrivileges = false);

// Starts `body` in a fork()ed child that exits with 0 after it (1 on an exception).
pid_t StartChild(const std::function<void()>& body);

// Waits for the child and returns its wait status.
int WaitForChild(pid_t child);

}  // namespace zenthoria::test_support
