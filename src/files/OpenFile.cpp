// The open file's ownership; closing it is the platform's part.
#include "files/OpenFile.h"

#include <utility>

namespace files {

OpenFile::~OpenFile() {
    Close();
}

OpenFile::OpenFile(OpenFile&& other) noexcept
    : native(std::exchange(other.native, -1)) {}

OpenFile& OpenFile::operator=(OpenFile&& other) noexcept {
    if (this != &other) {
        Close();
        native = std::exchange(other.native, -1);
    }
    return *this;
}

} // namespace files
