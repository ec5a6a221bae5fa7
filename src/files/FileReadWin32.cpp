// Opening a file to read on Windows by the long form of its path, shared for reading and writing
// so that another program holding it open does not hide it; when links are refused the reparse
// point itself is opened, never its target.
#include "files/FileRead.h"

#include <windows.h>

namespace files {

void FileReader::Open(const FolderHandle& folder, const std::filesystem::path& name, Links links) {
    const std::filesystem::path path = folder.SystemPath(name);
    const DWORD flags =
        links == Links::Follow ? FILE_ATTRIBUTE_NORMAL : FILE_FLAG_OPEN_REPARSE_POINT;
    const HANDLE handle =
        CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, flags, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        opened.bAbsent = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        if (!opened.bAbsent) {
            // A folder cannot be opened as a file at all.
            const DWORD attributes = GetFileAttributesW(path.c_str());
            opened.bNotRegular = attributes != INVALID_FILE_ATTRIBUTES &&
                                 (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
            opened.SetSystemError(static_cast<int>(error));
        }
        return;
    }
    OpenFile opening(reinterpret_cast<std::intptr_t>(handle));
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(handle, &information)) {
        opened.SetSystemError(static_cast<int>(GetLastError()));
    } else if ((information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
               links == Links::Refuse) {
        opened.sProblem = kLinkNotFollowed;
    } else if (GetFileType(handle) != FILE_TYPE_DISK ||
               (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        // A device name (CON, NUL, COM1) opens like a file: only a disk file is read.
        opened.bNotRegular = true;
        opened.sProblem = kNotRegularFile;
    } else {
        opened.iSize =
            static_cast<std::uint64_t>(information.nFileSizeHigh) << 32 | information.nFileSizeLow;
        file = std::move(opening);
    }
}

} // namespace files
