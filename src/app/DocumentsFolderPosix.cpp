// On Linux the Documents folder is $HOME/Documents, the name xdg-user-dirs gives it in an
// English session. XDG_DOCUMENTS_DIR is not read: it is set in user-dirs.dirs, rarely in the
// environment, and a translated name would move the folder when the session's language changes.
#include "app/DocumentsFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace app {

std::filesystem::path UserDocumentsFolder(std::string& reason) {
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') {
        reason = "HOME is not set";
        return {};
    }
    return std::filesystem::path(home) / "Documents";
}

FolderStep MakeFolder(const std::filesystem::path& folder) {
    if (mkdir(folder.c_str(), 0777) == 0) {
        return {true, {}};
    }
    const int error = errno;
    struct stat status {};
    if (error == EEXIST && stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
        return {true, {}};
    }
    return {false, std::strerror(error)};
}

FolderStep EnterFolder(const std::filesystem::path& folder) {
    if (chdir(folder.c_str()) == 0) {
        return {true, {}};
    }
    return {false, std::strerror(errno)};
}

} // namespace app
