// Reading a file on POSIX: opened from its folder with O_NONBLOCK (and O_NOFOLLOW when links are
// refused); the opened descriptor's type decides.
#include "files/FileRead.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace files {

namespace {

void Fail(FileContents& opened, int error) {
    opened.iError = error;
    opened.sProblem = std::system_category().message(error);
}

} // namespace

struct FileReader::Handle {
    int fd = -1;
};

FileReader::FileReader(const FolderHandle& folder, const std::filesystem::path& name, Links links)
    : handle(std::make_unique<Handle>()) {
    if (!folder.bOpen()) {
        opened.bAbsent = folder.bMissing();
        if (!opened.bAbsent) {
            Fail(opened, folder.Error());
        }
        return;
    }
    const int follow = links == Links::Follow ? 0 : O_NOFOLLOW;
    // The opened descriptor's type decides, so that nothing swapped in after a check is read.
    const int fd = ::openat(folder.Descriptor(), name.c_str(),
                            O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | follow);
    struct stat status {};
    if (fd < 0) {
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
            Fail(opened, error);
        }
        return;
    }
    if (::fstat(fd, &status) != 0) {
        Fail(opened, errno);
    } else if (S_ISDIR(status.st_mode)) {
        opened.bNotRegular = true;
        Fail(opened, EISDIR);
    } else if (!S_ISREG(status.st_mode)) {
        opened.bNotRegular = true;
        opened.sProblem = kNotRegularFile;
    }
    if (!opened.sProblem.empty()) {
        ::close(fd);
        return;
    }
    opened.iSize = static_cast<std::uint64_t>(status.st_size);
    handle->fd = fd;
}

FileReader::~FileReader() {
    if (handle->fd >= 0) {
        ::close(handle->fd);
    }
}

bool FileReader::ReadMore(std::string& bytes, std::size_t most) {
    if (handle->fd < 0 || !opened.sProblem.empty()) {
        return false;
    }
    const std::size_t filled = bytes.size();
    bytes.resize(filled + most);
    ssize_t n = 0;
    do {
        n = ::read(handle->fd, bytes.data() + filled, most);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        Fail(opened, errno);
    }
    bytes.resize(filled + (n > 0 ? static_cast<std::size_t>(n) : 0));
    return n > 0;
}

} // namespace files
