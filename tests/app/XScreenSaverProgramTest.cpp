#include "ProgramUnderTest.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

using namespace std::chrono_literals;

namespace {

bool installed(const char* program) {
    return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

// XScreenSaver will not run as root. Run as root (in a container), the
// test runs the daemon and its commands as "nobody", in a home of their own
// that nobody can enter: the test's own directories are private to root.
struct DaemonUser {
    bool asNobody = ::geteuid() == 0;
    std::string home;

    DaemonUser() {
        char pattern[] = "/tmp/marlune-xscreensaver.XXXXXX";
        if (!::mkdtemp(pattern)) return;
        home = pattern;
        ::chmod(home.c_str(), 0755);
        const passwd* nobody = ::getpwnam("nobody");
        if (asNobody && nobody && ::chown(home.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) {
            ::rmdir(home.c_str());
            home.clear();
        }
    }
    ~DaemonUser() {
        std::error_code ignored;
        if (!home.empty()) std::filesystem::remove_all(home, ignored);
    }

    // The command line that runs `argv` as the daemon's user.
    std::vector<std::string> command(const std::string& display,
                                     std::vector<std::string> argv) const {
        std::vector<std::string> full;
        if (asNobody) full = {"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"};
        for (const auto& e : {"env", "-i", "PATH=/usr/bin:/bin"}) full.push_back(e);
        full.push_back("DISPLAY=" + display);
        full.push_back("HOME=" + home);
        full.push_back("TMPDIR=" + home);
        full.push_back("XDG_CONFIG_HOME=" + home + "/config");
        full.push_back("XDG_CACHE_HOME=" + home + "/cache");
        full.push_back("QT_QPA_PLATFORM=xcb");
        full.insert(full.end(), argv.begin(), argv.end());
        return full;
    }
};

// The pids of running copies of `binary` with `home` as their HOME: the
// daemon's, not those of tests running beside this one.
std::vector<pid_t> runningCopies(const std::string& binary, const std::string& home) {
    std::vector<pid_t> pids;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream commandLine(entry.path() / "cmdline");
        std::string first;
        std::getline(commandLine, first, '\0');
        if (first != binary) continue;
        std::ifstream environment(entry.path() / "environ");
        for (std::string variable; std::getline(environment, variable, '\0');)
            if (variable == "HOME=" + home) pids.push_back(pid_t(std::stol(name)));
    }
    return pids;
}

}  // namespace

TEST(XScreenSaverProgram, ActivateRunsTheTankInItsWindowAndDeactivateEndsIt) {
    if (!installed("xscreensaver") || !installed("xscreensaver-command"))
        GTEST_SKIP() << "XScreenSaver is not installed";
    if (::geteuid() == 0 && !installed("setpriv")) GTEST_SKIP() << "no setpriv to leave root";
    ProgramUnderTest program(800, 600);
    DaemonUser user;
    ASSERT_FALSE(user.home.empty());
    {
        std::ofstream settings(user.home + "/.xscreensaver");
        settings << "mode: one\nselected: 0\ntimeout: 0:30:00\nlock: False\nsplash: False\n"
                    "fade: False\nunfade: False\nprograms: "
                 << marluneBinary() << " --root \\n\n";
    }
    if (const passwd* nobody = ::getpwnam("nobody"); user.asNobody && nobody) {
        ASSERT_EQ(::chown((user.home + "/.xscreensaver").c_str(), nobody->pw_uid, nobody->pw_gid),
                  0);
    }

    Subprocess::Options daemon;
    daemon.argv = user.command(program.display(), {"xscreensaver", "-no-splash", "-verbose"});
    daemon.env = environmentWith({});
    daemon.stderrPath = user.home + "/daemon.log";
    Subprocess xscreensaver(daemon);
    const auto command = [&](const char* what) {
        return runCommand(user.command(program.display(), {"xscreensaver-command", what}),
                          environmentWith({}), 10s);
    };
    // The daemon answers commands once it has started.
    bool answered = false;
    for (int i = 0; i < 50 && !answered; ++i) {
        answered = command("-version").has_value();
        if (!answered) std::this_thread::sleep_for(100ms);
    }
    ASSERT_TRUE(answered) << readFile(user.home + "/daemon.log");

    ASSERT_TRUE(command("-activate"));
    std::vector<pid_t> copies;
    for (int i = 0; i < 100 && copies.empty(); ++i) {
        copies = runningCopies(marluneBinary(), user.home);
        if (copies.empty()) std::this_thread::sleep_for(100ms);
    }
    ASSERT_EQ(copies.size(), 1u) << readFile(user.home + "/daemon.log");
    // The tank is a child of the daemon's window, not a window of its own.
    std::this_thread::sleep_for(2s);
    const auto tree = program.xtool({"xwininfo", "-root", "-tree"}).value_or("");
    std::istringstream lines(tree);
    bool underDaemon = false, inDaemon = false;
    for (std::string line; std::getline(lines, line);) {
        const auto indent = line.find_first_not_of(' ');
        if (line.find("\"XScreenSaver\"") != std::string::npos) inDaemon = true;
        else if (indent != std::string::npos && indent <= 5) inDaemon = false;
        if (inDaemon && line.find("\"MarluneScr\"") != std::string::npos &&
            line.find("800x600") != std::string::npos)
            underDaemon = true;
    }
    EXPECT_TRUE(underDaemon) << tree;

    // The daemon passes the word on through its graphics process before the
    // tank hears SIGTERM; on an idle machine all is over well within a
    // second, on a loaded one (tests beside this one) it may take longer.
    const auto asked = std::chrono::steady_clock::now();
    ASSERT_TRUE(command("-deactivate"));
    bool gone = false;
    while (!gone && std::chrono::steady_clock::now() - asked < 3s) {
        std::this_thread::sleep_for(20ms);
        gone = runningCopies(marluneBinary(), user.home).empty();
    }
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - asked);
    EXPECT_TRUE(gone) << "still running 3 s after -deactivate\n"
                      << readFile(user.home + "/daemon.log");
    std::printf("the tank was gone %lld ms after -deactivate\n",
                static_cast<long long>(took.count()));
    // Nothing of the tank's in the daemon user's home.
    EXPECT_FALSE(std::filesystem::exists(user.home + "/config/marlune"));
    xscreensaver.kill(SIGTERM);
    xscreensaver.wait(5s);
}
