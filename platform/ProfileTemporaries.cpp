/*
 * Finds, creates and sweeps the temporary files that a profile save writes beside its target. The
 * flock taken in createProfileTemporary is what removeStaleTemporaries tests: it deletes only
 * matching files it can lock, so a save still holding its descriptor keeps its file.
 */
#include "platform/ProfileTemporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>

namespace platform {
namespace {

constexpr int kSuffixLength = 6;
bool isSuffixCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool isTemporaryOf(const std::string& name, const std::string& base) {
    // The name must be the base, a dot and exactly six suffix characters: for base "app.ini",
    // "app.ini.a1B2c3" (18 characters) matches and "app.ini.bak" does not.
    if (name.size() != base.size() + 1 + kSuffixLength) return false;
    if (name.compare(0, base.size(), base) != 0 || name[base.size()] != '.') return false;
    for (std::size_t i = base.size() + 1; i < name.size(); ++i)
        if (!isSuffixCharacter(name[i])) return false;
    return true;
}

}  // namespace

std::string fileToReplace(const std::string& path) {
    struct stat st{};
    // Only a link is resolved; when realpath fails, as for a dangling link, the path comes back as
    // given.
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* real = ::realpath(path.c_str(), nullptr)) {
            std::string target = real;
            std::free(real);
            return target;
        }
    }
    return path;
}

int createProfileTemporary(const std::string& target, std::string& temporary) {
    temporary = target + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    // Nobody else knows the name yet, so the lock is free.
    if (fd >= 0) ::flock(fd, LOCK_EX | LOCK_NB);
    return fd;
}

int removeStaleTemporaries(const std::string& path, int minimumAgeSeconds) {
    const std::string target = fileToReplace(path);
    const auto slash = target.rfind('/');
    // dir keeps its trailing slash; a bare name is looked for in the current directory.
    const std::string dir = slash == std::string::npos ? "." : target.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    DIR* listing = ::opendir(dir.c_str());
    if (!listing) return 0;
    const int dirFd = ::dirfd(listing);
    const std::time_t now = std::time(nullptr);
    int removed = 0;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (!isTemporaryOf(name, base)) continue;
        struct stat st{};
        // Entries that vanished, are links or other non-regular files, belong to another user, or
        // were written too recently are passed over.
        if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
            st.st_uid != ::geteuid() || now - st.st_mtime < minimumAgeSeconds)
            continue;
        const int fd = ::openat(dirFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        // The lock succeeds only when no save's descriptor holds it; closing fd afterwards
        // releases it either way.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlinkat(dirFd, name.c_str(), 0) == 0) ++removed;
        ::close(fd);
    }
    ::closedir(listing);
    return removed;
}

}  // namespace platform
