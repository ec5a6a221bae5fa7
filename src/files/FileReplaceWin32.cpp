// A file put in place whole on Windows: CREATE_NEW temporary file, flush, MoveFileEx, each by
// the long form of its path. The move replaces a link at the final name rather than its target,
// so links are followed only in that they are not refused: the POSIX file's business.
#include "files/FileReplace.h"

#include "files/FileIoWin32.h"
#include "files/TemporaryBesideWin32.h"
#include "files/Utf8Path.h"

#include <windows.h>

namespace files {

struct ReplacingFile::Temporary {
    std::string sFinalPath; // the final name in the form the wide calls take, as UTF-8
    HANDLE handle = INVALID_HANDLE_VALUE;
    std::string sPath;
};

namespace {

WriteOutcome Failure(const std::string& what, const std::string& path, DWORD error) {
    return WriteOutcome::Failed(SystemErrorText(what, path, static_cast<int>(error)));
}

} // namespace

ReplacingFile::ReplacingFile(const FolderHandle& folder, const std::filesystem::path& name,
                             Links links, std::string shown)
    : sPath(std::move(shown))
    , temporary(std::make_unique<Temporary>()) {
    // A folder that cannot be had shows in the temporary file's making, in the words the system
    // has for a file made there ("The system cannot find the path specified").
    temporary->sFinalPath = Utf8FromPath(folder.SystemPath(name));
    const DWORD attributes = GetFileAttributesW(PathFromUtf8(temporary->sFinalPath).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
        links == Links::Refuse) {
        outcome = WriteOutcome::Failed("Cannot write file \"" + sPath +
                                       "\": it is a symbolic link, which is never written through");
        return;
    }
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        outcome =
            WriteOutcome::Failed("Cannot write file \"" + sPath + "\": it is not a regular file");
        return;
    }
    temporary->handle = CreateTemporaryBeside(temporary->sFinalPath, temporary->sPath);
    if (temporary->handle == INVALID_HANDLE_VALUE) {
        outcome = Failure("Cannot create file", sPath, GetLastError());
    }
}

ReplacingFile::~ReplacingFile() {
    if (temporary->handle != INVALID_HANDLE_VALUE) {
        CloseHandle(temporary->handle);
        DeleteFileW(PathFromUtf8(temporary->sPath).c_str());
    }
}

void ReplacingFile::Write(std::string_view bytes) {
    if (!outcome)
        return;
    if (const DWORD error = WriteAll(temporary->handle, bytes))
        outcome = Failure("Cannot write file", sPath, error);
}

WriteOutcome ReplacingFile::Finish() {
    if (!outcome) {
        return outcome;
    }
    const HANDLE handle = temporary->handle;
    temporary->handle = INVALID_HANDLE_VALUE;
    const bool flushed = FlushFileBuffers(handle);
    const DWORD flushError = GetLastError();
    CloseHandle(handle);
    // A read-only file refuses the move and stays as it was.
    if (!flushed) {
        outcome = Failure("Cannot write file", sPath, flushError);
    } else if (!MoveFileExW(PathFromUtf8(temporary->sPath).c_str(),
                            PathFromUtf8(temporary->sFinalPath).c_str(),
                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        outcome = Failure("Cannot write file", sPath, GetLastError());
    } else {
        return outcome;
    }
    DeleteFileW(PathFromUtf8(temporary->sPath).c_str());
    return outcome;
}

} // namespace files
