/*
 * Resolves the program's directories from environment variables, checks them with stat, and
 * creates the settings directory level by level only in appDataDirectory. Each result ends with a
 * slash, and nullopt stands for a directory that is absent or unusable. takesFiles probes a
 * directory by actually writing to it, not by reading permission bits.
 */
#include "platform/Directories.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace platform {
namespace {

bool isDirectory(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string withSlash(std::string path) {
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

// mkdir -p, each new level private to the user.
bool makeDirectories(const std::string& path) {
    if (path.empty()) return false;
    if (isDirectory(path)) return true;
    // The search starts before the last character so that a trailing slash is skipped: "/a/b/"
    // (size 5) searches from index 3, finds '/' at 2 and recurses on "/a"; for "/a" the cut is 0,
    // so the recursion stops at the root.
    const auto cut = path.find_last_of('/', path.size() > 1 ? path.size() - 2 : 0);
    if (cut != std::string::npos && cut > 0 && !makeDirectories(path.substr(0, cut)))
        return false;
    // EEXIST on an existing directory counts as success, which covers another process creating it
    // between the check above and this call.
    return ::mkdir(path.c_str(), 0700) == 0 || (errno == EEXIST && isDirectory(path));
}

std::optional<std::string> envDirectory(const char* name) {
    const char* value = std::getenv(name);
    if (!value || value[0] != '/') return std::nullopt;  // relative values are ignored, as XDG says
    return std::string(value);
}

std::optional<std::string> madeUnder(const std::optional<std::string>& base) {
    if (!base) return std::nullopt;
    const std::string dir = withSlash(*base) + "marlune";
    if (!makeDirectories(dir)) return std::nullopt;
    return withSlash(dir);
}

// Comparing device and inode treats two spellings of one directory, for example one through a
// symbolic link, as the same.
bool sameDirectory(const std::string& a, const std::string& b) {
    struct stat sa{}, sb{};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && S_ISDIR(sa.st_mode) &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace

std::optional<std::string> appDataDirectory() {
    // A set XDG_CONFIG_HOME whose directory cannot be made still falls back to $HOME/.config.
    if (auto dir = madeUnder(envDirectory("XDG_CONFIG_HOME"))) return dir;
    const auto home = envDirectory("HOME");
    return madeUnder(home ? std::optional(withSlash(*home) + ".config") : std::nullopt);
}

std::optional<std::string> existingAppDataDirectory() {
    const auto config = envDirectory("XDG_CONFIG_HOME");
    const auto home = envDirectory("HOME");
    // Same order as appDataDirectory, XDG_CONFIG_HOME first, but only checks for an existing
    // directory and creates nothing.
    for (const auto& base :
         {config, home ? std::optional(withSlash(*home) + ".config") : std::nullopt})
        if (base && isDirectory(withSlash(*base) + "marlune")) return withSlash(*base) + "marlune/";
    return std::nullopt;
}

std::optional<std::string> currentDirectoryIfHome() {
    const auto home = envDirectory("HOME");
    char* cwd = ::getcwd(nullptr, 0);
    if (!cwd) return std::nullopt;
    const std::string current = cwd;
    std::free(cwd);
    if (!home || !sameDirectory(current, *home)) return std::nullopt;
    return withSlash(current);
}

std::optional<std::string> tempDirectory() {
    // An empty TMPDIR is skipped.
    if (const char* value = std::getenv("TMPDIR"); value && value[0] && isDirectory(value))
        return withSlash(value);
    if (isDirectory("/tmp")) return std::string("/tmp/");
    return std::nullopt;
}

std::optional<std::string> runtimeDirectory() {
    auto dir = envDirectory("XDG_RUNTIME_DIR");
    if (!dir || !isDirectory(*dir)) return std::nullopt;
    return withSlash(*dir);
}

bool takesFiles(const std::string& dir) {
    std::string probe = withSlash(dir) + ".marlune-probe.XXXXXX";
    // mkostemp fills in the XXXXXX in place, so the probe gets a fresh name and never touches an
    // existing file.
    const int fd = ::mkostemp(probe.data(), O_CLOEXEC);
    if (fd < 0) return false;
    // One written byte tests that writing works too, not only that the file could be created.
    const bool written = ::write(fd, "", 1) == 1;
    ::close(fd);
    ::unlink(probe.c_str());
    return written;
}

}  // namespace platform
