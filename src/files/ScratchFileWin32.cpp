// The scratch file on Windows: one handle for writing and then reading, the file removed by the
// system when it is closed.
#include "files/ScratchFile.h"

#include "files/TemporaryBesideWin32.h"
#include "files/Utf8Path.h"

#include <windows.h>

namespace files {

void ScratchFile::Create(const FolderHandle& folder, const std::filesystem::path& name) {
    std::string tempPath;
    const HANDLE handle = CreateTemporaryBeside(
        Utf8FromPath(folder.SystemPath(name)), tempPath, GENERIC_READ | GENERIC_WRITE,
        FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE);
    if (handle == INVALID_HANDLE_VALUE) {
        outcome = WriteOutcome::Failed(
            SystemErrorText("Cannot create file", sPath, static_cast<int>(GetLastError())));
        return;
    }
    file = OpenFile(reinterpret_cast<std::intptr_t>(handle));
}

} // namespace files
