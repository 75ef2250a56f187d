#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/types.h>

// A child process started with an explicit environment, its output going to
// files. It is killed when the test process dies, and when the object goes.
class Subprocess {
public:
    struct Options {
        std::vector<std::string> argv;
        std::vector<std::string> env;  // "NAME=value"; the whole environment
        std::string stdoutPath = "/dev/null";
        std::string stderrPath = "/dev/null";
        int passFd = -1;  // a descriptor the child keeps open (for -displayfd)
        bool inheritAll = false;  // keep every descriptor exec would keep
    };

    explicit Subprocess(const Options& options);
    ~Subprocess();
    Subprocess(const Subprocess&) = delete;
    Subprocess& operator=(const Subprocess&) = delete;

    pid_t pid() const { return pid_; }
    bool running();
    // The exit status (or 128 + signal) once the child ended within the time.
    std::optional<int> wait(std::chrono::milliseconds timeout);
    void kill(int signal);
    // Resource use of the ended child (user and system CPU).
    const rusage& usage() const { return usage_; }

private:
    bool reap(bool block);

    pid_t pid_ = -1;
    std::optional<int> status_;
    rusage usage_{};
};

// The current environment with some variables replaced or added.
std::vector<std::string> environmentWith(const std::vector<std::string>& overrides);

// Runs a command to completion and returns its standard output, or nullopt
// when it failed or ran out of time.
std::optional<std::string> runCommand(const std::vector<std::string>& argv,
                                      const std::vector<std::string>& env,
                                      std::chrono::milliseconds timeout = std::chrono::seconds(10));
