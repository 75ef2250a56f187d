/*
 * Starts a child with fork and execvpe, sends its standard streams to files and /dev/null, and
 * tracks it through reap, which keeps the exit status and resource use that wait4 reports.
 * running, wait, kill and the destructor all go through that kept status, so the pid is only
 * signalled until it has been reaped. environmentWith builds the whole environment a child is
 * given, and runCommand uses a temporary directory to capture a command's output.
 */
#include "Subprocess.h"

#include "TempDir.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <stdexcept>
#include <thread>

extern char** environ;

Subprocess::Subprocess(const Options& options) {
    std::vector<char*> argv, env;
    // The pointer arrays are built before fork, so the child only has to make system calls.
    for (const auto& a : options.argv) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const auto& e : options.env) env.push_back(const_cast<char*>(e.c_str()));
    env.push_back(nullptr);

    // This is taken before fork. If the parent dies before prctl runs, the death signal never
    // comes, so the child checks that its parent is still this one and exits otherwise.
    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) ::_exit(127);
        ::setpgid(0, 0);
        int out = ::open(options.stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int err = ::open(options.stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int in = ::open("/dev/null", O_RDONLY);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        // Descriptors 3 to 1023 are closed, except passFd, so that pipes of the test process do
        // not reach the child.
        if (!options.inheritAll)
            for (int fd = 3; fd < 1024; ++fd)
                if (fd != options.passFd) ::close(fd);
        ::execvpe(argv[0], argv.data(), env.data());
        ::_exit(127);
    }
}

Subprocess::~Subprocess() {
    if (running()) {
        kill(SIGKILL);
        reap(true);
    }
}

bool Subprocess::reap(bool block) {
    if (status_) return true;
    int status = 0;
    const pid_t r = ::wait4(pid_, &status, block ? 0 : WNOHANG, &usage_);
    if (r != pid_) return false;
    // A normal exit gives its code. A signal gives 128 plus its number, so SIGKILL (9) reads as
    // 137.
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return true;
}

bool Subprocess::running() { return !reap(false); }

std::optional<int> Subprocess::wait(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!reap(false)) {
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        // Polling every 10 ms means an ended child is noticed about 10 ms late at most.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return status_;
}

void Subprocess::kill(int signal) {
    // Once the child is reaped, its pid may belong to another process, so no signal is sent.
    if (!status_) ::kill(pid_, signal);
}

std::vector<std::string> environmentWith(const std::vector<std::string>& overrides) {
    std::map<std::string, std::string> vars;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        // Entries are keyed by the text before the first '=', and the map hands them back sorted
        // by name.
        vars[entry.substr(0, entry.find('='))] = entry;
    }
    for (const auto& o : overrides) {
        const auto name = o.substr(0, o.find('='));
        if (o.find('=') == std::string::npos)
            vars.erase(name);  // a bare name removes the variable
        else
            vars[name] = o;
    }
    std::vector<std::string> env;
    for (auto& [name, entry] : vars) env.push_back(entry);
    return env;
}

std::optional<std::string> runCommand(const std::vector<std::string>& argv,
                                      const std::vector<std::string>& env,
                                      std::chrono::milliseconds timeout) {
    TempDir dir;
    Subprocess::Options options;
    options.argv = argv;
    options.env = env;
    options.stdoutPath = dir / "out";
    // child is declared after dir, so it is killed and reaped before the directory is removed. Its
    // stderr goes to /dev/null.
    Subprocess child(options);
    const auto status = child.wait(timeout);
    if (!status || *status != 0) return std::nullopt;
    return readFile(dir / "out");
}
