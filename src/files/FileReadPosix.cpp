// Opening a file to read on POSIX: from its folder with O_NONBLOCK (and O_NOFOLLOW when links are
// refused); the opened descriptor's type decides.
#include "files/FileRead.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

void FileReader::Open(const FolderHandle& folder, const std::filesystem::path& name, Links links) {
    const int follow = links == Links::Follow ? 0 : O_NOFOLLOW;
    // The opened descriptor's type decides, so that nothing swapped in after a check is read.
    OpenFile opening(::openat(folder.Descriptor(), name.c_str(),
                              O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | follow));
    struct stat status {};
    if (!opening.bOpen()) {
        const int error = errno;
        // O_NOFOLLOW refuses a link with "Too many levels of symbolic links", and a socket
        // cannot be opened at all: the entry's kind says better what is in the way.
        const int statFollow = links == Links::Follow ? 0 : AT_SYMLINK_NOFOLLOW;
        if (::fstatat(folder.Descriptor(), name.c_str(), &status, statFollow) == 0 &&
            !S_ISREG(status.st_mode)) {
            const bool link = S_ISLNK(status.st_mode);
            opened.bNotRegular = !link;
            opened.sProblem = link ? kLinkNotFollowed : kNotRegularFile;
        } else if (error == ENOENT) {
            opened.bAbsent = true;
        } else {
            opened.SetSystemError(error);
        }
        return;
    }
    if (::fstat(static_cast<int>(opening.Native()), &status) != 0) {
        opened.SetSystemError(errno);
    } else if (S_ISDIR(status.st_mode)) {
        opened.bNotRegular = true;
        opened.SetSystemError(EISDIR);
    } else if (!S_ISREG(status.st_mode)) {
        opened.bNotRegular = true;
        opened.sProblem = kNotRegularFile;
    } else {
        opened.iSize = static_cast<std::uint64_t>(status.st_size);
        file = std::move(opening);
    }
}

} // namespace files
