// Runs a piece of a test in a child process of its own, for what must not touch the test
// process itself: resource limits, mount namespaces, injected faults, being killed.
#pragma once

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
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

inline bool writeText(const char* path, const std::string& text) {
    const int fd = open(path, O_WRONLY);
    if (fd < 0) return false;
    const bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    return ok;
}

// Moves this (child) process into a user and mount namespace of its own, as root there,
// where its mounts reach no other process; "" or a skip() reason.
inline std::string enterPrivateMounts() {
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0) {
        writeText("/proc/self/setgroups", "deny");
        if (!writeText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1\n") ||
            !writeText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1\n"))
            return skip("the kernel refuses to map the user into a user namespace");
    } else if (unshare(CLONE_NEWNS) != 0) {
        return skip(std::string("the kernel refuses a user and mount namespace here (") + std::strerror(errno) +
                    "); run where `unshare -rm true` works");
    }
    if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return skip(std::string("cannot make the mounts private: ") + std::strerror(errno));
    return {};
}

// A child running body, and the pipe its report comes back through.
struct Child {
    pid_t pid = -1;
    int report = -1;
};

inline Child startChild(const std::function<std::string()>& body) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return {};
    }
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
    return {pid, fds[0]};
}

// Waits for the child to end and says how it went.
inline ChildOutcome finish(const Child& child) {
    if (child.pid < 0) return {ChildOutcome::Failed, "fork failed"};
    std::string report;
    char buffer[4096];
    for (ssize_t n; (n = read(child.report, buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<std::size_t>(n));
    close(child.report);
    int status = 0;
    waitpid(child.pid, &status, 0);
    if (!WIFEXITED(status)) return {ChildOutcome::Failed, "the child died by signal " + std::to_string(WTERMSIG(status))};
    if (WEXITSTATUS(status) == 77) return {ChildOutcome::Skipped, report.substr(5)};
    if (WEXITSTATUS(status) != 0) return {ChildOutcome::Failed, report};
    return {ChildOutcome::Passed, {}};
}

inline ChildOutcome inChild(const std::function<std::string()>& body) { return finish(startChild(body)); }

}  // namespace mf::test
