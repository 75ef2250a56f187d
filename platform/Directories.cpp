#include "platform/Directories.h"

#include <sys/stat.h>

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
    const auto cut = path.find_last_of('/', path.size() > 1 ? path.size() - 2 : 0);
    if (cut != std::string::npos && cut > 0 && !makeDirectories(path.substr(0, cut)))
        return false;
    return ::mkdir(path.c_str(), 0700) == 0 || (errno == EEXIST && isDirectory(path));
}

std::optional<std::string> envDirectory(const char* name) {
    const char* value = std::getenv(name);
    if (!value || value[0] != '/') return std::nullopt;  // relative values are ignored, as XDG says
    return std::string(value);
}

}  // namespace

std::optional<std::string> appDataDirectory() {
    std::optional<std::string> base = envDirectory("XDG_CONFIG_HOME");
    if (!base) {
        if (auto home = envDirectory("HOME")) base = withSlash(*home) + ".config";
    }
    if (!base) return std::nullopt;
    const std::string dir = withSlash(*base) + "marlune";
    if (!makeDirectories(dir)) return std::nullopt;
    return withSlash(dir);
}

std::optional<std::string> tempDirectory() {
    std::string dir = "/tmp";
    if (const char* value = std::getenv("TMPDIR"); value && value[0]) dir = value;
    if (!isDirectory(dir)) return std::nullopt;
    return withSlash(dir);
}

std::optional<std::string> runtimeDirectory() {
    auto dir = envDirectory("XDG_RUNTIME_DIR");
    if (!dir || !isDirectory(*dir)) return std::nullopt;
    return withSlash(*dir);
}

}  // namespace platform
