// Writing a whole buffer to a file descriptor, through short writes and
// interrupted calls, for the writers that must create their files
// themselves (exclusively, never through a link) instead of through Qt.
#pragma once

#include <cerrno>
#include <cstddef>
#include <unistd.h>

namespace Quilt::detail
{

inline bool writeAll(int fd, const char* data, std::size_t size)
{
    std::size_t written = 0;
    while (written < size) {
        const ssize_t n = ::write(fd, data + written, size - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        written += std::size_t(n);
    }
    return true;
}

} // namespace Quilt::detail
