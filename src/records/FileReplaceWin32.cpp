// Temporary file, flush, MoveFileEx: the Windows way to replace a file in one step.
#include "records/FileReplace.h"

#include "files/Utf8Path.h"
#include "files/WriteAllWin32.h"
#include "records/TemporaryBeside.h"

#include <string>
#include <windows.h>

namespace records {
namespace {

// Wraps GetLastError at the moment of the call, so each caller must make the code it wants to
// report the current one first.
WriteOutcome Failure(const std::string& what, const std::string& path) {
    return WriteOutcome::Failed(SystemErrorText(what, path, static_cast<int>(GetLastError())));
}

} // namespace

WriteOutcome ReplaceFileContents(const std::string& path, std::string_view bytes) {
    // A missing file gives INVALID_FILE_ATTRIBUTES and goes on to be created; only a folder
    // already in the path's place is refused, before any temporary exists.
    const DWORD attributes = GetFileAttributesW(files::PathFromUtf8(path).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return WriteOutcome::Failed("Cannot write file \"" + path + "\": it is not a regular file");
    }
    std::string tempPath;
    // The temporary is made next to the target, and its name comes back through tempPath for the
    // later move or delete.
    const HANDLE file = CreateTemporaryBeside(path, tempPath);
    if (file == INVALID_HANDLE_VALUE) {
        return Failure("Cannot create file", path);
    }
    DWORD writeError = files::WriteAll(file, bytes);
    // The flush runs only after a complete write, so that the bytes the move puts in place are
    // already on disk.
    if (writeError == 0 && !FlushFileBuffers(file))
        writeError = GetLastError();
    // The handle is closed on both paths before the temporary is deleted or moved.
    CloseHandle(file);
    if (writeError != 0) {
        DeleteFileW(files::PathFromUtf8(tempPath).c_str());
        // CloseHandle and DeleteFileW may change the last error; the saved write or flush code is
        // restored so that Failure reports it.
        SetLastError(writeError);
        return Failure("Cannot write file", path);
    }
    // A read-only settings file refuses the move and stays as it was.
    if (!MoveFileExW(files::PathFromUtf8(tempPath).c_str(), files::PathFromUtf8(path).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        // Captured at once, because DeleteFileW below may overwrite it.
        const DWORD moveError = GetLastError();
        DeleteFileW(files::PathFromUtf8(tempPath).c_str());
        SetLastError(moveError);
        return Failure("Cannot write file", path);
    }
    // An empty outcome is success.
    return {};
}

} // namespace records
