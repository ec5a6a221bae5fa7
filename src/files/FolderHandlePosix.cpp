// The folder on POSIX: an O_PATH descriptor reached one name at a time, which asks no more than
// the search permission a path needs, and the *at() calls from it.
#include "files/FolderHandle.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace files {

namespace {

// O_DIRECTORY makes any name that is not a folder fail, with ENOTDIR, instead of giving a
// descriptor, and O_CLOEXEC keeps the descriptor out of any program this process starts.
constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;

} // namespace

FolderHandle::FolderHandle(const std::filesystem::path& path)
    : path(path) {
    // The walk starts at the root for an absolute path and at the working folder otherwise;
    // relative_path() gives the names below that start, so "/a/b" opens "/", then "a", then "b".
    fd = ::open(path.is_absolute() ? "/" : ".", kFolderFlags);
    if (fd < 0) {
        Fail(errno);
        return;
    }
    for (const std::filesystem::path& name : path.relative_path()) {
        // A trailing separator leaves an empty name.
        if (name.empty()) {
            continue;
        }
        const int next = ::openat(fd, name.c_str(), kFolderFlags);
        // errno is saved first, because close() may change it.
        const int error = errno;
        ::close(fd);
        fd = next;
        if (fd < 0) {
            Fail(error);
            return;
        }
    }
}

FolderHandle::~FolderHandle() {
    if (fd >= 0) {
        ::close(fd);
    }
}

FolderHandle::FolderHandle(FolderHandle&& other) noexcept
    : path(std::move(other.path))
    , sProblem(std::move(other.sProblem))
    , bNotFound(other.bNotFound)
    , iError(other.iError)
    , fd(std::exchange(other.fd, -1)) {}

FolderHandle& FolderHandle::operator=(FolderHandle&& other) noexcept {
    if (this != &other) {
        if (fd >= 0) {
            ::close(fd);
        }
        path = std::move(other.path);
        sProblem = std::move(other.sProblem);
        bNotFound = other.bNotFound;
        iError = other.iError;
        // The old descriptor was closed above, so none leaks; the source is left with -1.
        fd = std::exchange(other.fd, -1);
    }
    return *this;
}

void FolderHandle::Fail(int error) {
    iError = error;
    sProblem = std::system_category().message(error);
    bNotFound = error == ENOENT;
}

// The path is joined even when this folder failed, so the error names the subfolder; no system
// call is made then, and the failure is EBADF.
FolderHandle FolderHandle::Sub(const std::filesystem::path& name) const {
    FolderHandle sub;
    sub.path = path / name;
    sub.fd = fd < 0 ? -1 : ::openat(fd, name.c_str(), kFolderFlags);
    if (sub.fd < 0) {
        sub.Fail(fd < 0 ? EBADF : errno);
    }
    return sub;
}

bool FolderHandle::List(std::vector<std::filesystem::path>& names, std::string& problem) const {
    // An O_PATH descriptor cannot be read: the folder is opened again for its listing.
    const int listed = fd < 0 ? -1 : ::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // On success fdopendir takes `listed`, and closedir below closes it; only when fdopendir fails
    // is `listed` closed by hand.
    DIR* const folder = listed < 0 ? nullptr : ::fdopendir(listed);
    if (folder == nullptr) {
        problem = std::system_category().message(fd < 0 ? EBADF : errno);
        if (listed >= 0) {
            ::close(listed);
        }
        return false;
    }
    // readdir returns null both at the end and on an error. errno is cleared before each call, so
    // a nonzero value after the loop means a read error; names taken before it stay in `names`.
    errno = 0;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") {
            // Names are added after whatever `names` already held.
            names.emplace_back(name);
        }
        errno = 0;
    }
    const int error = errno;
    ::closedir(folder);
    if (error != 0) {
        problem = std::system_category().message(error);
        return false;
    }
    return true;
}

FolderHandle::Kind FolderHandle::KindOf(const std::filesystem::path& name) const {
    struct stat status {};
    // The 0 flags follow a symbolic link, so a link to a folder is a Folder and a dangling link is
    // Missing; any other stat failure, such as a denied search, also reads as Missing.
    if (fd < 0 || ::fstatat(fd, name.c_str(), &status, 0) != 0) {
        return Kind::Missing;
    }
    if (S_ISREG(status.st_mode)) {
        return Kind::File;
    }
    return S_ISDIR(status.st_mode) ? Kind::Folder : Kind::Other;
}

} // namespace files
