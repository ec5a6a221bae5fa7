// The platform-free parts of the replacing file: the operator's name of the file, and the
// one-call replace.
#include "files/FileReplace.h"

#include "files/Utf8Path.h"

namespace files {

ReplacingFile::ReplacingFile(const FolderHandle& folder, const std::filesystem::path& name,
                             Links links)
    : ReplacingFile(folder, name, links, Utf8FromPath(folder.Path() / name)) {}

ReplacingFile::ReplacingFile(const std::string& path, Links links)
    : ReplacingFile(FolderHandle(PathFromUtf8(path).parent_path()), PathFromUtf8(path).filename(),
                    links, path) {}

WriteOutcome ReplaceFile(const std::string& path, std::string_view bytes, Links links) {
    ReplacingFile file(path, links);
    file.Write(bytes);
    return file.Finish();
}

} // namespace files
