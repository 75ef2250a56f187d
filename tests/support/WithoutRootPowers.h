#pragma once

// File modes only bite a process without root's powers. Tests here run as
// root in containers and as a plain user elsewhere; these helpers make a
// mode-000 file or a read-only directory stop a process in both cases. The
// process keeps its user id, so everything else it owns stays in reach.

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>

// Runs `body` in a forked child and returns what the body returned;
// "child ended by signal N" or "child failed" otherwise. The child ends by
// SIGALRM after 20 s, so a call that hangs fails the test instead of
// stalling it. With `withoutRootPowers` the child drops every capability
// first.
inline std::string inChild(const std::function<std::string()>& body, bool withoutRootPowers = false) {
    int channel[2];
    if (::pipe(channel) != 0) return "child failed: no pipe";
    const pid_t pid = ::fork();
    if (pid < 0) return "child failed: no fork";
    if (pid == 0) {
        ::close(channel[0]);
        if (withoutRootPowers) {
            __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
            __user_cap_data_struct none[2]{};
            ::syscall(SYS_capset, &header, none);  // a plain user has none to drop
        }
        ::alarm(20);
        const std::string result = body();
        for (std::size_t done = 0; done < result.size();) {
            const ssize_t n = ::write(channel[1], result.data() + done, result.size() - done);
            if (n <= 0) break;
            done += std::size_t(n);
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string result;
    char buffer[4096];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) result.append(buffer, std::size_t(n));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) return "child ended by signal " + std::to_string(WTERMSIG(status));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "child failed";
    return result;
}

inline std::string inChildWithoutRootPowers(const std::function<std::string()>& body) {
    return inChild(body, true);
}

// Programs this process starts from now on run without root's powers
// (their capability bounding set is emptied). Cannot be undone: use it
// only in a test that runs in a process of its own.
inline void childrenWithoutRootPowers() {
    for (int cap = 0; cap <= 63; ++cap) ::prctl(PR_CAPBSET_DROP, cap, 0, 0, 0);
}
