#include "platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

std::string lockPath(const std::string& name) {
    std::string dir = "/tmp/";
    if (const char* tests = std::getenv("MARLUNE_LOCK_DIR"); tests && tests[0] == '/')
        dir = std::string(tests) + "/";
    // /tmp is shared by all users: the user id keeps one user's lock from
    // blocking another's program.
    return dir + name + "-" + std::to_string(::geteuid()) + ".lock";
}

}  // namespace

InstanceLock::InstanceLock(const std::string& name) : path_(lockPath(name)) {
    // Close-on-exec: a browser started from the program must not inherit the
    // lock and keep it after we end. No-follow: never lock through a link
    // someone else planted in the shared directory.
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd_ < 0) {
        std::fprintf(stderr, "marlune: cannot open lock file %s: %s\n", path_.c_str(),
                     std::strerror(errno));
        return;
    }
    // Only a plain file of our own: one that someone else made (and might
    // hold for ever) must not decide whether we run.
    struct stat st{};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        std::fprintf(stderr, "marlune: lock file %s is not this user's own file\n", path_.c_str());
        ::close(fd_);
        fd_ = -1;
        return;
    }
    if ((st.st_mode & 077) != 0) ::fchmod(fd_, 0600);
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::Acquired;
    } else if (errno == EWOULDBLOCK) {
        state_ = State::HeldElsewhere;
    } else {
        std::fprintf(stderr, "marlune: cannot lock %s: %s\n", path_.c_str(), std::strerror(errno));
    }
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace platform
