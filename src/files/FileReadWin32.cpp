// Reading a file on Windows by the long form of its path, shared for reading and writing so
// that another program holding it open does not hide it; when links are refused the reparse
// point itself is opened, never its target.
#include "files/FileRead.h"

#include <algorithm>
#include <system_error>
#include <windows.h>

namespace files {

namespace {

void Fail(FileContents& opened, DWORD error) {
    opened.iError = static_cast<int>(error);
    opened.sProblem = std::system_category().message(opened.iError);
}

} // namespace

struct FileReader::Handle {
    HANDLE file = INVALID_HANDLE_VALUE;
};

FileReader::FileReader(const FolderHandle& folder, const std::filesystem::path& name, Links links)
    : handle(std::make_unique<Handle>()) {
    if (!folder.bOpen()) {
        opened.bAbsent = folder.bMissing();
        if (!opened.bAbsent) {
            Fail(opened, static_cast<DWORD>(folder.Error()));
        }
        return;
    }
    const std::filesystem::path path = folder.SystemPath(name);
    const DWORD flags =
        links == Links::Follow ? FILE_ATTRIBUTE_NORMAL : FILE_FLAG_OPEN_REPARSE_POINT;
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, flags, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        opened.bAbsent = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        if (!opened.bAbsent) {
            // A folder cannot be opened as a file at all.
            const DWORD attributes = GetFileAttributesW(path.c_str());
            opened.bNotRegular = attributes != INVALID_FILE_ATTRIBUTES &&
                                 (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
            Fail(opened, error);
        }
        return;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(file, &information)) {
        Fail(opened, GetLastError());
    } else if ((information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
               links == Links::Refuse) {
        opened.sProblem = kLinkNotFollowed;
    } else if (GetFileType(file) != FILE_TYPE_DISK ||
               (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        // A device name (CON, NUL, COM1) opens like a file: only a disk file is read.
        opened.bNotRegular = true;
        opened.sProblem = kNotRegularFile;
    }
    if (!opened.sProblem.empty()) {
        CloseHandle(file);
        return;
    }
    opened.iSize =
        static_cast<std::uint64_t>(information.nFileSizeHigh) << 32 | information.nFileSizeLow;
    handle->file = file;
}

FileReader::~FileReader() {
    if (handle->file != INVALID_HANDLE_VALUE) {
        CloseHandle(handle->file);
    }
}

bool FileReader::ReadMore(std::string& bytes, std::size_t most) {
    if (handle->file == INVALID_HANDLE_VALUE || !opened.sProblem.empty()) {
        return false;
    }
    const std::size_t filled = bytes.size();
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(most, 1u << 30));
    bytes.resize(filled + wanted);
    DWORD n = 0;
    if (!ReadFile(handle->file, bytes.data() + filled, wanted, &n, nullptr)) {
        Fail(opened, GetLastError());
        n = 0;
    }
    bytes.resize(filled + n);
    return n > 0;
}

} // namespace files
