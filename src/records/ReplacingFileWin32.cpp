// A file put in place whole on Windows: CREATE_NEW temporary file, flush, MoveFileEx, each by
// the long form of its path.
#include "records/ReplacingFile.h"

#include "files/Utf8Path.h"
#include "files/WriteAllWin32.h"
#include "records/TemporaryBeside.h"

#include <windows.h>

namespace records {

// sFinalPath and sPath are the target and the temporary in long form. An open handle means the
// temporary still needs cleanup.
struct ReplacingFile::Temporary {
    std::string sFinalPath; // the final name in the form the wide calls take, as UTF-8
    HANDLE handle = INVALID_HANDLE_VALUE;
    std::string sPath;
};

namespace {

// Takes the error code as a value, so callers can capture it before a later call changes the last
// error.
WriteOutcome Failure(const std::string& what, const std::string& path, DWORD error) {
    return WriteOutcome::Failed(SystemErrorText(what, path, static_cast<int>(error)));
}

} // namespace

ReplacingFile::ReplacingFile(const FolderHandle& folder, const std::filesystem::path& name)
    : sPath(files::Utf8FromPath(folder.Path() / name))
    , temporary(std::make_unique<Temporary>()) {
    if (!folder.bOpen()) {
        outcome = WriteOutcome::Failed("Cannot create file \"" + sPath + "\": " + folder.Problem());
        return;
    }
    // The long form is used for every wide call, while the object's own sPath keeps the form shown
    // in messages.
    temporary->sFinalPath = files::Utf8FromPath(folder.SystemPath(name));
    const DWORD attributes = GetFileAttributesW(files::PathFromUtf8(temporary->sFinalPath).c_str());
    // Reparse points are checked before folders. A directory junction has both bits, so it gets
    // the link message.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        outcome = WriteOutcome::Failed("Cannot write file \"" + sPath +
                                       "\": it is a symbolic link, which is never written through");
        return;
    }
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        outcome =
            WriteOutcome::Failed("Cannot write file \"" + sPath + "\": it is not a regular file");
        return;
    }
    // The temporary is created next to the target, and its name comes back in temporary->sPath.
    temporary->handle = CreateTemporaryBeside(temporary->sFinalPath, temporary->sPath);
    if (temporary->handle == INVALID_HANDLE_VALUE) {
        // This is the constructor's last step, so a failure needs no return.
        outcome = Failure("Cannot create file", sPath, GetLastError());
    }
}

ReplacingFile::~ReplacingFile() {
    // The handle is still valid only when Finish never took it. The unfinished temporary is then
    // removed.
    if (temporary->handle != INVALID_HANDLE_VALUE) {
        CloseHandle(temporary->handle);
        DeleteFileW(files::PathFromUtf8(temporary->sPath).c_str());
    }
}

// After the first failure, later writes are skipped, and the first error is the one reported.
void ReplacingFile::Write(std::string_view bytes) {
    if (!outcome)
        return;
    if (const DWORD error = files::WriteAll(temporary->handle, bytes))
        outcome = Failure("Cannot write file", sPath, error);
}

WriteOutcome ReplacingFile::Finish() {
    if (!outcome) {
        return outcome;
    }
    const HANDLE handle = temporary->handle;
    // The handle is cleared first, so the destructor neither closes it again nor deletes the file;
    // Finish does its own cleanup.
    temporary->handle = INVALID_HANDLE_VALUE;
    const bool flushed = FlushFileBuffers(handle);
    // The flush error is saved before CloseHandle can change the last error.
    const DWORD flushError = GetLastError();
    CloseHandle(handle);
    // A read-only earlier page refuses the move and stays as it was.
    if (!flushed) {
        outcome = Failure("Cannot write file", sPath, flushError);
    } else if (!MoveFileExW(files::PathFromUtf8(temporary->sPath).c_str(),
                            files::PathFromUtf8(temporary->sFinalPath).c_str(),
                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        outcome = Failure("Cannot write file", sPath, GetLastError());
    } else {
        return outcome;
    }
    // On either failure, the temporary is deleted and the target keeps its old bytes.
    DeleteFileW(files::PathFromUtf8(temporary->sPath).c_str());
    return outcome;
}

} // namespace records
