// Writing a whole buffer to a Windows file handle: one WriteFile takes at most a DWORD of
// bytes and may write part of them, and the rest is written again; or, for a file that others
// read line by line, written in one piece or not at all.
#pragma once

#include <cstdint>
#include <string_view>

namespace files {

// 0 when every byte is written, else the system's error code (GetLastError) of the write
// that failed. `file` is a HANDLE.
unsigned long WriteAll(void* file, std::string_view bytes);

// One write of `bytes` at `end`, which the caller has found to be the file's end. A write cut
// short (a full disk) is taken back to `end`, so that no part of it stays and the next write
// starts where this one would have. 0, else the system's error code of the write
// (ERROR_DISK_FULL for a cut one).
unsigned long WriteWholeOrNothing(void* file, std::string_view bytes, std::uint64_t end);

} // namespace files
