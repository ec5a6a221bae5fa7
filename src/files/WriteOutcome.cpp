// The operator's error text for a failed file operation.
#include "files/WriteOutcome.h"

#include "files/FolderHandle.h"

#include <system_error>

namespace files {

std::string SystemErrorText(const std::string& what, const std::string& path, int error) {
    return what + " \"" + path + "\": " + std::system_category().message(error);
}

WriteOutcome CreatableIn(const FolderHandle& folder, const std::string& path) {
    if (folder.bOpen()) {
        return {};
    }
    return WriteOutcome::Failed("Cannot create file \"" + path + "\": " + folder.Problem());
}

} // namespace files
