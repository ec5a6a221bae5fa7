// A file put in place whole on POSIX: O_EXCL temporary file, fsync, rename, each named from the
// open folder.
#include "files/WriteAllPosix.h"
#include "records/ReplacingFile.h"

#include "files/Utf8Path.h"
#include "records/TemporaryBeside.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace records {

// Everything here is named relative to the duplicated folder descriptor; -1 marks a descriptor
// that is not open.
struct ReplacingFile::Temporary {
    int folder = -1;
    std::string sName; // the final name in the folder
    int fd = -1;
    std::string sTempName;
};

ReplacingFile::ReplacingFile(const FolderHandle& folder, const std::filesystem::path& name)
    : sPath(files::Utf8FromPath(folder.Path() / name))
    , temporary(std::make_unique<Temporary>()) {
    // The name is the relative name within the folder, used by every *at call below.
    temporary->sName = name.native();
    if (!folder.bOpen()) {
        outcome = WriteOutcome::Failed("Cannot create file \"" + sPath + "\": " + folder.Problem());
        return;
    }
    // The object owns its own close-on-exec copy of the folder descriptor, so its calls do not
    // depend on how long the FolderHandle stays open.
    temporary->folder = ::fcntl(folder.Descriptor(), F_DUPFD_CLOEXEC, 0);
    if (temporary->folder < 0) {
        outcome = WriteOutcome::Failed(SystemErrorText("Cannot create file", sPath, errno));
        return;
    }
    struct stat existing {};
    // AT_SYMLINK_NOFOLLOW makes a link show up as a link rather than as its target.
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
    // The temporary is created in the same folder, so the later renameat stays within one folder.
    temporary->fd = CreateTemporaryBeside(temporary->folder, name, temporary->sTempName);
    if (temporary->fd < 0) {
        outcome = WriteOutcome::Failed(SystemErrorText("Cannot create file", sPath, errno));
        return;
    }
    // Copies the permission, setuid, setgid and sticky bits of the file being replaced. A new file
    // keeps the mode the temporary was created with.
    if (exists) {
        ::fchmod(temporary->fd, existing.st_mode & 07777);
    }
}

// fd is still open only when Finish never took it. The abandoned temporary is then removed, and
// the target is left as it was.
ReplacingFile::~ReplacingFile() {
    if (temporary->fd >= 0) {
        ::close(temporary->fd);
        ::unlinkat(temporary->folder, temporary->sTempName.c_str(), 0);
    }
    if (temporary->folder >= 0) {
        ::close(temporary->folder);
    }
}

// After the first failure, later writes are skipped, and the first error is the one reported.
void ReplacingFile::Write(std::string_view bytes) {
    if (!outcome)
        return;
    if (const int error = files::WriteAll(temporary->fd, bytes))
        outcome = WriteOutcome::Failed(SystemErrorText("Cannot write file", sPath, error));
}

WriteOutcome ReplacingFile::Finish() {
    if (!outcome) {
        return outcome;
    }
    // fd is cleared first, so the destructor neither closes it again nor removes the file; Finish
    // does its own cleanup.
    const int fd = temporary->fd;
    temporary->fd = -1;
    const bool synced = ::fsync(fd) == 0;
    // errno is saved right after fsync, because close below may overwrite it.
    const int syncError = errno;
    const int folder = temporary->folder;
    const char* const tempName = temporary->sTempName.c_str();
    // A failed fsync is reported in preference to a failed close.
    if (::close(fd) != 0 || !synced) {
        outcome = WriteOutcome::Failed(
            SystemErrorText("Cannot write file", sPath, synced ? errno : syncError));
    } else if (::renameat(folder, tempName, folder, temporary->sName.c_str()) != 0) {
        outcome = WriteOutcome::Failed(SystemErrorText("Cannot write file", sPath, errno));
    } else {
        // Reached only after a successful rename; the result of this call does not change the
        // outcome.
        SyncFolderOf(folder, temporary->sName);
        return outcome;
    }
    ::unlinkat(folder, tempName, 0);
    return outcome;
}

} // namespace records
