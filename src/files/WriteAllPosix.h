// Writing a whole buffer to a POSIX descriptor: the system may write part of it, or be
// interrupted by a signal, and the rest is written again.
#pragma once

#include <string_view>

namespace files {

// 0 when every byte is written, else the errno of the write that failed.
int WriteAll(int fd, std::string_view bytes);

} // namespace files
