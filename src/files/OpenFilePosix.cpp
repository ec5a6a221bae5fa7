// The open file on POSIX: a descriptor.
#include "files/OpenFile.h"

#include "files/FileIoPosix.h"

#include <cerrno>
#include <unistd.h>

namespace files {

void OpenFile::Close() {
    // Setting -1 after the close makes a second Close do nothing, whether it comes from the
    // destructor or a move assignment.
    if (bOpen()) {
        ::close(static_cast<int>(native));
        native = -1;
    }
}

int OpenFile::ReadMore(std::string& bytes, std::size_t most) {
    return files::ReadMore(static_cast<int>(native), bytes, most);
}

int OpenFile::WriteAll(std::string_view bytes) {
    return files::WriteAll(static_cast<int>(native), bytes);
}

int OpenFile::Rewind() {
    // Only the place moves, not the contents; the result is errno when lseek fails, else 0.
    return ::lseek(static_cast<int>(native), 0, SEEK_SET) < 0 ? errno : 0;
}

} // namespace files
