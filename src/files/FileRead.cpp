// A file read whole up to a limit, through the platform's reader.
#include "files/FileRead.h"

#include "files/Utf8Path.h"

#include <algorithm>
#include <system_error>

namespace files {

void FileContents::SetSystemError(int error) {
    iError = error;
    sProblem = std::system_category().message(error);
}

// A folder that failed to open marks the file absent when the folder is missing, and otherwise
// records the folder's own error; nothing is opened.
FileReader::FileReader(const FolderHandle& folder, const std::filesystem::path& name, Links links) {
    if (!folder.bOpen()) {
        opened.bAbsent = folder.bMissing();
        if (!opened.bAbsent) {
            opened.SetSystemError(folder.Error());
        }
        return;
    }
    Open(folder, name, links);
}

bool FileReader::ReadMore(std::string& bytes, std::size_t most) {
    // Once a problem is recorded, every later call returns false, which ends a caller's read loop.
    if (!file.bOpen() || !opened.sProblem.empty()) {
        return false;
    }
    const std::size_t filled = bytes.size();
    if (const int error = file.ReadMore(bytes, most)) {
        opened.SetSystemError(error);
    }
    // True only when bytes were appended; both end of file and a failed read append none.
    return bytes.size() > filled;
}

FileContents ReadFileUpTo(const FolderHandle& folder, const std::filesystem::path& name,
                          std::size_t limit, Links links) {
    FileReader reader(folder, name, links);
    FileContents file = reader.Opened();
    if (!file.sProblem.empty() || file.bAbsent) {
        return file;
    }
    // The size at opening bounds the read; for example, a 10 MB file with a 1 MB limit gives 1 MB,
    // and growth after opening is not read.
    const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(file.iSize, limit));
    file.sBytes.reserve(wanted);
    while (file.sBytes.size() < wanted &&
           reader.ReadMore(file.sBytes, wanted - file.sBytes.size())) {
    }
    file.sProblem = reader.Opened().sProblem;
    file.iError = reader.Opened().iError;
    // A failure discards the bytes read so far, so sBytes is empty whenever sProblem is set.
    if (!file.sProblem.empty()) {
        file.sBytes.clear();
    }
    return file;
}

FileContents ReadFileUpTo(const std::string& path, std::size_t limit, Links links) {
    const std::filesystem::path whole = PathFromUtf8(path);
    return ReadFileUpTo(FolderHandle(whole.parent_path()), whole.filename(), limit, links);
}

} // namespace files
