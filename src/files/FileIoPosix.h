// Reading and writing through a POSIX descriptor: a write of a whole buffer, which the system
// may take in part or be interrupted in, the rest written again; a write in one piece or not at
// all, for a file that others read line by line; and a read of the next piece.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace files {

// 0 when every byte is written, else the errno of the write that failed.
int WriteAll(int fd, std::string_view bytes);

// One write of `bytes` at the descriptor's place, which the caller has found to be the file's
// end `end` (O_APPEND, or a seek there). A write cut short (a full disk) is taken back to `end`,
// so that no part of it stays and the next write starts where this one would have. 0, else the
// errno of the write (ENOSPC for a cut one) or of a failed taking back.
int WriteWholeOrNothing(int fd, std::string_view bytes, std::uint64_t end);

// Appends up to `most` bytes read at the descriptor's place, none at its end; a read interrupted
// by a signal is made again. 0, else the errno of the read.
int ReadMore(int fd, std::string& bytes, std::size_t most);

} // namespace files
