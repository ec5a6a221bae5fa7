// A fresh temporary file in a final name's folder, for the writers that move it over that name
// once it is complete: the move then stays on one volume, and the leading dot marks it should
// the process die. Included only from Win32 files.
#pragma once

#include <string>
#include <windows.h>

namespace files {

// INVALID_HANDLE_VALUE, with GetLastError() set, when no file could be made. `target` is the
// final name as UTF-8; `access` and `attributes` as CreateFileW takes them.
HANDLE CreateTemporaryBeside(const std::string& target, std::string& tempPath,
                             DWORD access = GENERIC_WRITE,
                             DWORD attributes = FILE_ATTRIBUTE_NORMAL);

} // namespace files
