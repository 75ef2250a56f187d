#include "platform/InstanceLock.h"

#include "platform/Directories.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {
namespace {

std::string lockPath(const std::string& name) {
    if (auto runtime = runtimeDirectory()) return *runtime + name;
    // The temporary directory is shared by all users: the user id keeps one
    // user's lock from blocking another's program.
    const std::string tmp = tempDirectory().value_or("/tmp/");
    return tmp + name + "-" + std::to_string(::getuid()) + ".lock";
}

}  // namespace

InstanceLock::InstanceLock(const std::string& name) : path_(lockPath(name)) {
    // Close-on-exec: a browser started from the program must not inherit the
    // lock and keep it after we end. No-follow: never lock through a link
    // someone else planted in a shared directory.
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0) {
        std::fprintf(stderr, "marlune: cannot open lock file %s: %s\n", path_.c_str(),
                     std::strerror(errno));
        return;
    }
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
