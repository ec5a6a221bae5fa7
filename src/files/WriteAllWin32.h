// Writing a whole buffer to a Windows file handle: one WriteFile takes at most a DWORD of
// bytes and may write part of them, and the rest is written again.
#pragma once

#include <string_view>

namespace files {

// 0 when every byte is written, else the system's error code (GetLastError) of the write
// that failed. `file` is a HANDLE.
unsigned long WriteAll(void* file, std::string_view bytes);

} // namespace files
