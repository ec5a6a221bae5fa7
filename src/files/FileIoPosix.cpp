/*
 * Each function returns 0 or an errno value instead of throwing; the two reads and WriteAll retry
 * a call that EINTR interrupted, while WriteWholeOrNothing writes exactly once and, if only part
 * of the buffer was written, truncates the file back to `end`.
 */
#include "files/FileIoPosix.h"

#include <cerrno>
#include <cstddef>
#include <sys/types.h>
#include <unistd.h>

namespace files {

int WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        // A partial write drops the written prefix and loops to write the rest.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

int ReadMore(int fd, std::string& bytes, std::size_t most) {
    const std::size_t filled = bytes.size();
    bytes.resize(filled + most);
    ssize_t n = 0;
    do {
        n = ::read(fd, bytes.data() + filled, most);
    } while (n < 0 && errno == EINTR);
    const int error = n < 0 ? errno : 0;
    // On end of file or an error the string shrinks back to its old length, so no zero padding
    // stays appended.
    bytes.resize(filled + (n > 0 ? static_cast<std::size_t>(n) : 0));
    return error;
}

int WriteWholeOrNothing(int fd, std::string_view bytes, std::uint64_t end) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    // A short write leaves errno as it was: the next write of the rest would have said ENOSPC.
    const int error = written < 0 ? errno : ENOSPC;
    if (written == static_cast<ssize_t>(bytes.size()))
        return 0;
    // Nothing written leaves the file as it was, so only a partial write is truncated: for
    // example, 40 of 100 bytes written gives a truncate to `end` and ENOSPC.
    if (written > 0 && ::ftruncate(fd, static_cast<off_t>(end)) != 0)
        return errno;
    return error;
}

} // namespace files
