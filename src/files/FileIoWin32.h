// Reading and writing through a Windows file handle: a write of a whole buffer, of which one
// WriteFile takes at most a DWORD and may write part, the rest written again; a write in one
// piece or not at all, for a file that others read line by line; and a read of the next piece.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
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

// Appends up to `most` bytes read at the handle's place, none at its end. 0, else the system's
// error code of the read.
unsigned long ReadMore(void* file, std::string& bytes, std::size_t most);

} // namespace files
