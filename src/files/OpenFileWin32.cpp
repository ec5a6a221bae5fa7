// The open file on Windows: a handle.
#include "files/OpenFile.h"

#include "files/FileIoWin32.h"

#include <windows.h>

namespace files {

namespace {

HANDLE HandleOf(std::intptr_t native) {
    // INVALID_HANDLE_VALUE is the handle whose bits are -1, so bOpen's check of -1 holds on
    // Windows too.
    return reinterpret_cast<HANDLE>(native);
}

} // namespace

void OpenFile::Close() {
    if (bOpen()) {
        CloseHandle(HandleOf(native));
        native = -1;
    }
}

int OpenFile::ReadMore(std::string& bytes, std::size_t most) {
    // The GetLastError code is narrowed to int for the shared interface; 0 still means success.
    return static_cast<int>(files::ReadMore(HandleOf(native), bytes, most));
}

int OpenFile::WriteAll(std::string_view bytes) {
    return static_cast<int>(files::WriteAll(HandleOf(native), bytes));
}

int OpenFile::Rewind() {
    // A zero distance from FILE_BEGIN puts the place at the first byte.
    return SetFilePointerEx(HandleOf(native), LARGE_INTEGER{}, nullptr, FILE_BEGIN)
               ? 0
               : static_cast<int>(GetLastError());
}

} // namespace files
