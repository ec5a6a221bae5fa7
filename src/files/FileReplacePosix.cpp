// A file put in place whole on POSIX: O_EXCL temporary file, fsync, rename, each named from an
// open folder, and links followed from folder to folder by their own descriptors.
#include "files/FileReplace.h"

#include "files/FileIoPosix.h"
#include "files/TemporaryBesidePosix.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace {

// Linux's own limit on the links followed for one name.
constexpr int kMaxLinkHops = 40;

// Moves `folder` and `name` on to the file a link there names, link after link, each relative
// link from its own folder, so that a settings file shared through a link is updated and the
// link stays. A dangling link yields the name it holds: the file is created there, as a write
// through the link would create it. 0, or the system's error with "Cannot create file" when the
// named folder cannot be opened and "Cannot write file" otherwise.
int FollowLinks(int& folder, std::string& name, const char*& what) {
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat status {};
        if (::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISLNK(status.st_mode)) {
            return 0;
        }
        std::string held(static_cast<std::size_t>(status.st_size) + 1, '\0');
        const ssize_t length = ::readlinkat(folder, name.c_str(), held.data(), held.size());
        if (length < 0) {
            what = "Cannot write file";
            return errno;
        }
        held.resize(static_cast<std::size_t>(length));
        const std::filesystem::path named(held);
        const std::filesystem::path namedFolder =
            named.has_parent_path() ? named.parent_path() : std::filesystem::path(".");
        const int next = ::openat(folder, namedFolder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (next < 0) {
            what = "Cannot create file";
            return errno;
        }
        ::close(folder);
        folder = next;
        name = named.filename().native();
    }
    what = "Cannot write file";
    return ELOOP;
}

} // namespace

struct ReplacingFile::Temporary {
    int folder = -1;
    std::string sName; // the final name in the folder
    int fd = -1;
    std::string sTempName;
};

ReplacingFile::ReplacingFile(const FolderHandle& folder, const std::filesystem::path& name,
                             Links links, std::string shown)
    : sPath(std::move(shown))
    , temporary(std::make_unique<Temporary>())
    , outcome(CreatableIn(folder, sPath)) {
    temporary->sName = name.native();
    if (!outcome) {
        return;
    }
    temporary->folder = ::fcntl(folder.Descriptor(), F_DUPFD_CLOEXEC, 0);
    if (temporary->folder < 0) {
        outcome = WriteOutcome::Failed(SystemErrorText("Cannot create file", sPath, errno));
        return;
    }
    if (links == Links::Follow) {
        const char* what = "";
        if (const int error = FollowLinks(temporary->folder, temporary->sName, what)) {
            outcome = WriteOutcome::Failed(SystemErrorText(what, sPath, error));
            return;
        }
    }
    struct stat existing {};
    const bool exists =
        ::fstatat(temporary->folder, temporary->sName.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists && S_ISLNK(existing.st_mode)) {
        outcome = WriteOutcome::Failed("Cannot write file \"" + sPath +
                                       "\": it is a symbolic link, which is never written through");
        return;
    }
    if (exists && !S_ISREG(existing.st_mode)) {
        outcome =
            WriteOutcome::Failed("Cannot write file \"" + sPath + "\": it is not a regular file");
        return;
    }
    temporary->fd =
        CreateTemporaryBeside(temporary->folder, temporary->sName, temporary->sTempName);
    if (temporary->fd < 0) {
        outcome = WriteOutcome::Failed(SystemErrorText("Cannot create file", sPath, errno));
        return;
    }
    if (exists) {
        ::fchmod(temporary->fd, existing.st_mode & 07777);
    }
}

ReplacingFile::~ReplacingFile() {
    if (temporary->fd >= 0) {
        ::close(temporary->fd);
        ::unlinkat(temporary->folder, temporary->sTempName.c_str(), 0);
    }
    if (temporary->folder >= 0) {
        ::close(temporary->folder);
    }
}

void ReplacingFile::Write(std::string_view bytes) {
    if (!outcome)
        return;
    if (const int error = WriteAll(temporary->fd, bytes))
        outcome = WriteOutcome::Failed(SystemErrorText("Cannot write file", sPath, error));
}

WriteOutcome ReplacingFile::Finish() {
    if (!outcome) {
        return outcome;
    }
    const int fd = temporary->fd;
    temporary->fd = -1;
    const bool synced = ::fsync(fd) == 0;
    const int syncError = errno;
    const int folder = temporary->folder;
    const char* const tempName = temporary->sTempName.c_str();
    if (::close(fd) != 0 || !synced) {
        outcome = WriteOutcome::Failed(
            SystemErrorText("Cannot write file", sPath, synced ? errno : syncError));
    } else if (::renameat(folder, tempName, folder, temporary->sName.c_str()) != 0) {
        outcome = WriteOutcome::Failed(SystemErrorText("Cannot write file", sPath, errno));
    } else {
        SyncFolderOf(folder, temporary->sName);
        return outcome;
    }
    ::unlinkat(folder, tempName, 0);
    return outcome;
}

} // namespace files
