// Reading a file of a folder, whole up to a limit or piece by piece: never a wait on a FIFO or
// a device, a link followed or refused as the caller chooses, and the system's reason when the
// file cannot be read.
#pragma once

#include "files/FolderHandle.h"
#include "files/Links.h"
#include "files/OpenFile.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace files {

struct FileContents {
    std::string sBytes;      // the file's first bytes, at most the limit asked for; none when
                             // it cannot be read
    std::uint64_t iSize = 0; // the whole file's size when it was opened
    bool bAbsent = false;    // no entry of that name, or no folder on the way to it
    // Anything but a plain file under the name: a folder, a FIFO, a device, a socket.
    bool bNotRegular = false;
    // Why the entry cannot be read: the system's reason, or what kind of entry it is; empty
    // when it was read.
    std::string sProblem;
    // The system's error code behind sProblem when the system gave one; 0 otherwise.
    int iError = 0;

    // Records the system's error code and its words.
    void SetSystemError(int error);
};

// A file of the folder opened for reading, then read piece by piece, so that a file of any size
// is read without holding it.
class FileReader {
public:
    FileReader(const FolderHandle& folder, const std::filesystem::path& name, Links links);
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    // What the opening found: absent, why it cannot be read, the size; no bytes. Reading
    // failures are added to its sProblem.
    const FileContents& Opened() const { return opened; }
    // Appends up to `most` bytes; false at the file's end, on a failure and when it was not
    // opened.
    bool ReadMore(std::string& bytes, std::size_t most);

private:
    // The platform's part: opens the file of the open folder.
    void Open(const FolderHandle& folder, const std::filesystem::path& name, Links links);

    OpenFile file;
    FileContents opened;
};

// The file's first `limit` bytes, in one call.
FileContents ReadFileUpTo(const FolderHandle& folder, const std::filesystem::path& name,
                          std::size_t limit, Links links);
// The same for a path, UTF-8, from its own folder.
FileContents ReadFileUpTo(const std::string& path, std::size_t limit, Links links);

// The reasons of a failed read that are not the system's.
inline constexpr const char* kLinkNotFollowed = "it is a symbolic link, which is not followed";
inline constexpr const char* kNotRegularFile = "it is not a regular file";

} // namespace files
