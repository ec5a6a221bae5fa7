/*
 * Writes a whole buffer to a descriptor by calling write() until no byte is left.
 */
#include "files/WriteAllPosix.h"

#include <cerrno>
#include <cstddef>
#include <unistd.h>

namespace files {

int WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        // An interrupted write is retried as it was; a short write drops what was written and
        // loops.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

} // namespace files
