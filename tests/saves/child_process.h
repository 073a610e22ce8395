// Runs a piece of a test in a child process of its own, for what must not touch the test
// process itself: resource limits, mount namespaces, being killed.
#pragma once

#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace mf::test {

struct ChildOutcome {
    enum Kind { Passed, Failed, Skipped } kind;
    std::string report;  // what failed, or why the case could not run here
};

// The body returns an empty string when all went as expected, a description otherwise;
// skip() makes it return a reason for not running instead.
inline std::string skip(const std::string& why) { return "SKIP " + why; }

inline ChildOutcome inChild(const std::function<std::string()>& body) {
    int fds[2];
    if (pipe(fds) != 0) return {ChildOutcome::Failed, "pipe failed"};
    const pid_t pid = fork();
    if (pid < 0) return {ChildOutcome::Failed, "fork failed"};
    if (pid == 0) {
        close(fds[0]);
        std::string report;
        try {
            report = body();
        } catch (...) {
            report = "the child threw an exception";
        }
        const char* p = report.data();
        for (std::size_t left = report.size(); left > 0;) {
            const ssize_t n = write(fds[1], p, left);
            if (n <= 0) break;
            p += n;
            left -= static_cast<std::size_t>(n);
        }
        _exit(report.empty() ? 0 : report.rfind("SKIP ", 0) == 0 ? 77 : 1);  // no exit handlers
    }
    close(fds[1]);
    std::string report;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status)) return {ChildOutcome::Failed, "the child died by signal " + std::to_string(WTERMSIG(status))};
    if (WEXITSTATUS(status) == 77) return {ChildOutcome::Skipped, report.substr(5)};
    if (WEXITSTATUS(status) != 0) return {ChildOutcome::Failed, report};
    return {ChildOutcome::Passed, {}};
}

}  // namespace mf::test
