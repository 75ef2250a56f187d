#include "assets/Unpacking.h"

#include "assets/ScrambleKey.h"
#include "resources/PackedResources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

// Unpacked files are the user's alone, also when an older copy was left
// behind with wider permissions.
int createPrivate(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    struct stat st{};
    if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) ::fchmod(fd, 0600);
    return fd;
}

bool writeAll(int fd, const std::uint8_t* data, std::size_t n) {
    while (n > 0) {
        const ssize_t done = ::write(fd, data, n);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return false;
        data += done;
        n -= std::size_t(done);
    }
    return true;
}

[[noreturn]] void fail(const char* message) {
    std::fputs(message, stderr);
    std::fflush(stderr);
    std::exit(EXIT_FAILURE);
}

}  // namespace

std::string descrambledPath(const std::string& directory, const std::string& name) {
    return directory + name + (name == "Music" ? ".wav" : ".bmp");
}

bool unpackResource(int id, const std::string& directory, const std::string& name) {
    const auto bytes = packedResource(id);
    if (!bytes) return false;
    const std::string packedPath = directory + name + ".ad";
    // Written from its start and cut to length: a longer file left from an
    // earlier run must not leave its tail behind. A copy that cannot be
    // written completely is removed, so descrambling reports it.
    const int fd = createPrivate(packedPath);
    const bool written = fd >= 0 && writeAll(fd, bytes->data(), bytes->size());
    if (fd >= 0) ::close(fd);
    if (!written) ::unlink(packedPath.c_str());
    descramble(directory, name);
    return true;
}

void descramble(const std::string& directory, const std::string& name) {
    const std::string inPath = directory + name + ".ad";
    const int in = ::open(inPath.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st{};
    if (in < 0 || ::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) fail("cannot open infile\n");
    const int out = createPrivate(descrambledPath(directory, name));
    if (out < 0) fail(" cannot open outfile\n");

    std::uint8_t buffer[1 << 16];
    std::size_t offset = 0;
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        descrambleBytes(buffer, std::size_t(n), offset);
        offset += std::size_t(n);
        if (!writeAll(out, buffer, std::size_t(n))) break;
    }
    ::close(in);
    ::close(out);
}
