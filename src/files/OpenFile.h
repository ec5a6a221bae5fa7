// A file the system holds open for the tool, closed with its owner: a POSIX descriptor or a
// Win32 handle, read and written the same way on both.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace files {

class OpenFile {
public:
    OpenFile() = default;
    // Takes the descriptor or handle; -1 (INVALID_HANDLE_VALUE on Windows) is none.
    explicit OpenFile(std::intptr_t native)
        : native(native) {}
    ~OpenFile();
    OpenFile(OpenFile&& other) noexcept;
    OpenFile& operator=(OpenFile&& other) noexcept;
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    bool bOpen() const { return native != -1; }
    std::intptr_t Native() const { return native; }

    // Each 0, else the system's error code (errno, or GetLastError on Windows).
    // Appends up to `most` bytes read at the file's place, none at its end.
    int ReadMore(std::string& bytes, std::size_t most);
    // Writes every byte at the file's place.
    int WriteAll(std::string_view bytes);
    // Moves the file's place back to its first byte.
    int Rewind();

private:
    void Close();

    std::intptr_t native = -1;
};

} // namespace files
