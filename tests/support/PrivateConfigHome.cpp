// Linked into every test program: the process gets a configuration
// directory of its own before main() runs. Tests run in parallel, and the
// program unpacks its artwork into that directory under fixed names, so a
// shared one would let two tests delete each other's files.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct PrivateConfigHome {
    std::string path;
    pid_t owner = ::getpid();

    PrivateConfigHome() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/marlune-config.XXXXXX";
        if (::mkdtemp(pattern.data())) {
            path = pattern;
            ::setenv("XDG_CONFIG_HOME", path.c_str(), 1);
        }
    }

    ~PrivateConfigHome() {
        // A death test's forked child ends through here too: leave the
        // parent's directory alone.
        std::error_code ignored;
        if (!path.empty() && ::getpid() == owner) std::filesystem::remove_all(path, ignored);
    }
};

PrivateConfigHome privateConfigHome;

}  // namespace
