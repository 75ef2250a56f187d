/*
 * Reads a whole regular file into memory with POSIX calls. It refuses anything that is not a
 * regular file, or whose size as fstat reports it exceeds the caller's limit.
 */
#include "assets/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

std::optional<std::vector<std::uint8_t>> readFileBytes(const std::string& path,
                                                       std::size_t maxBytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::optional<std::vector<std::uint8_t>> result;
    struct stat st{};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && std::size_t(st.st_size) <= maxBytes) {
        std::vector<std::uint8_t> bytes(std::size_t(st.st_size));
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
            // A read interrupted by a signal is retried; end of file or any other error ends the
            // loop.
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += std::size_t(n);
        }
        // A file that shrank while being read is taken as it was read.
        bytes.resize(done);
        result = std::move(bytes);
    }
    ::close(fd);
    // Empty when open, fstat or the checks fail; a read error yields the bytes read before it.
    return result;
}
