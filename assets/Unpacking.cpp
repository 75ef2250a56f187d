/*
 * Writes the scrambled resources embedded in the program out as files, or into a memory file, and
 * descrambles them. unpackResource and tryUnpackResource write the packed bytes to name.ad through
 * writePackedCopy and release the embedded pages. descrambleFile then streams that file through
 * descrambleBytes into the path descrambledPath names. The first ends the process when a file
 * cannot be opened; the second removes what it wrote and returns false. UnpackedInMemory
 * descrambles into a memfd and offers it as a /proc/self/fd path.
 */
#include "assets/Unpacking.h"

#include "assets/ScrambleKey.h"
#include "resources/PackedResources.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

namespace {

// Unpacked files are the user's alone, also when an older copy was left
// behind with wider permissions.
int createPrivate(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    struct stat st{};
    // The mode given to open applies only when the file is created; an existing file keeps its
    // permissions until this fchmod, which runs only on a regular file.
    if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) ::fchmod(fd, 0600);
    return fd;
}

bool writeAll(int fd, const std::uint8_t* data, std::size_t n) {
    while (n > 0) {
        const ssize_t done = ::write(fd, data, n);
        if (done < 0 && errno == EINTR) continue;
        // An interrupted write is retried; a write of zero bytes counts as failure, so the loop
        // cannot spin forever.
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

// Written from its start and cut to length: a longer file left from an
// earlier run must not leave its tail behind. A copy that cannot be written
// completely is removed.
bool writePackedCopy(std::span<const std::uint8_t> bytes, const std::string& path) {
    const int fd = createPrivate(path);
    bool written = fd >= 0 && writeAll(fd, bytes.data(), bytes.size());
    // close can report a delayed write error, so its result decides as well.
    if (fd >= 0) written = ::close(fd) == 0 && written;
    if (!written) ::unlink(path.c_str());
    return written;
}

enum class Descrambled { Whole, NoInput, NoOutput, Short };

Descrambled descrambleFile(const std::string& directory, const std::string& name) {
    const std::string inPath = directory + name + ".ad";
    const int in = ::open(inPath.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st{};
    if (in < 0 || ::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (in >= 0) ::close(in);
        return Descrambled::NoInput;
    }
    const int out = createPrivate(descrambledPath(directory, name));
    if (out < 0) {
        ::close(in);
        return Descrambled::NoOutput;
    }
    std::uint8_t buffer[1 << 16];
    std::size_t offset = 0;
    Descrambled result = Descrambled::Whole;
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        // A read error ends the loop like end of file, but the result becomes Short.
        if (n < 0) result = Descrambled::Short;
        if (n <= 0) break;
        // offset passes each chunk's position in the file to descrambleBytes: the second
        // 65536-byte chunk starts at offset 65536.
        descrambleBytes(buffer, std::size_t(n), offset);
        offset += std::size_t(n);
        if (!writeAll(out, buffer, std::size_t(n))) {
            result = Descrambled::Short;
            break;
        }
    }
    ::close(in);
    if (::close(out) != 0) result = Descrambled::Short;
    return result;
}

}  // namespace

std::string descrambledPath(const std::string& directory, const std::string& name) {
    return directory + name + (name == "Music" ? ".wav" : ".bmp");
}

bool unpackResource(int id, const std::string& directory, const std::string& name) {
    const auto bytes = packedResource(id);
    if (!bytes) return false;
    // A copy that could not be written is gone, so descrambling reports it.
    writePackedCopy(*bytes, directory + name + ".ad");
    releasePackedResourcePages();
    descramble(directory, name);
    return true;
}

bool tryUnpackResource(int id, const std::string& directory, const std::string& name) {
    const auto bytes = packedResource(id);
    const std::string packedPath = directory + name + ".ad";
    const bool written = bytes && writePackedCopy(*bytes, packedPath);
    releasePackedResourcePages();
    if (!written) return false;
    const Descrambled result = descrambleFile(directory, name);
    if (result == Descrambled::Whole) return true;
    ::unlink(packedPath.c_str());
    if (result == Descrambled::Short) ::unlink(descrambledPath(directory, name).c_str());
    return false;
}

void descramble(const std::string& directory, const std::string& name) {
    switch (descrambleFile(directory, name)) {
    // fail never returns, so these cases need no break.
    case Descrambled::NoInput: fail("cannot open infile\n");
    case Descrambled::NoOutput: fail(" cannot open outfile\n");
    case Descrambled::Whole:
    case Descrambled::Short: break;
    }
}

UnpackedInMemory::UnpackedInMemory(int id) {
    auto bytes = packedResource(id);
    if (!bytes) return;
    std::vector<std::uint8_t> plain(bytes->begin(), bytes->end());
    releasePackedResourcePages();
    descrambleBytes(plain.data(), plain.size());
    fd_ = ::memfd_create(("marlune-" + std::to_string(id)).c_str(), MFD_CLOEXEC);
    if (fd_ < 0) return;
    if (!writeAll(fd_, plain.data(), plain.size())) return;
    // Any earlier failure leaves path_ empty, which is how callers learn the resource is not
    // there.
    path_ = "/proc/self/fd/" + std::to_string(fd_);
}

UnpackedInMemory::~UnpackedInMemory() {
    if (fd_ >= 0) ::close(fd_);
}
