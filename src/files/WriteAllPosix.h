// Writing a whole buffer to a POSIX descriptor: the system may write part of it, or be
// interrupted by a signal, and the rest is written again; or, for a file that others read line
// by line, written in one piece or not at all.
#pragma once

#include <cstdint>
#include <string_view>

namespace files {

// 0 when every byte is written, else the errno of the write that failed.
int WriteAll(int fd, std::string_view bytes);

// One write of `bytes` at the descriptor's place, which the caller has found to be the file's
// end `end` (O_APPEND, or a seek there). A write cut short (a full disk) is taken back to `end`,
// so that no part of it stays and the next write starts where this one would have. 0, else the
// errno of the write (ENOSPC for a cut one) or of a failed taking back.
int WriteWholeOrNothing(int fd, std::string_view bytes, std::uint64_t end);

} // namespace files
