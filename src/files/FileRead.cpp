// A file read whole up to a limit, through the platform's reader.
#include "files/FileRead.h"

#include "files/Utf8Path.h"

#include <algorithm>

namespace files {

FileContents ReadFileUpTo(const FolderHandle& folder, const std::filesystem::path& name,
                          std::size_t limit, Links links) {
    FileReader reader(folder, name, links);
    FileContents file = reader.Opened();
    if (!file.sProblem.empty() || file.bAbsent) {
        return file;
    }
    const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(file.iSize, limit));
    file.sBytes.reserve(wanted);
    while (file.sBytes.size() < wanted &&
           reader.ReadMore(file.sBytes, wanted - file.sBytes.size())) {
    }
    file.sProblem = reader.Opened().sProblem;
    file.iError = reader.Opened().iError;
    if (!file.sProblem.empty()) {
        file.sBytes.clear();
    }
    return file;
}

FileContents ReadFileUpTo(const std::string& path, std::size_t limit, Links links) {
    const std::filesystem::path whole = PathFromUtf8(path);
    const FolderHandle folder(whole.has_parent_path() ? whole.parent_path()
                                                      : std::filesystem::path("."));
    return ReadFileUpTo(folder, whole.filename(), limit, links);
}

} // namespace files
