// On Windows the Documents folder is the known folder, wherever the user or a domain policy
// moved it, named and made through the wide calls: a user's name may be in any script.
#include "app/DocumentsFolder.h"

#include <system_error>
#include <windows.h>

// After windows.h, whose types they use.
#include <knownfolders.h>
#include <shlobj.h>

namespace app {
namespace {

std::string SystemReason(DWORD error) {
    return std::system_category().message(static_cast<int>(error));
}

} // namespace

std::filesystem::path UserDocumentsFolder(std::string& reason) {
    wchar_t* wide = nullptr;
    // KF_FLAG_CREATE: a profile whose Documents was never made gets it, as Explorer would.
    const HRESULT result = SHGetKnownFolderPath(FOLDERID_Documents, KF_FLAG_CREATE, nullptr, &wide);
    std::filesystem::path folder;
    if (SUCCEEDED(result)) {
        folder = wide;
    } else {
        reason = SystemReason(static_cast<DWORD>(result));
    }
    CoTaskMemFree(wide);
    return folder;
}

FolderStep MakeFolder(const std::filesystem::path& folder) {
    if (CreateDirectoryW(folder.c_str(), nullptr)) {
        return {true, {}};
    }
    const DWORD error = GetLastError();
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    if (error == ERROR_ALREADY_EXISTS && attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return {true, {}};
    }
    return {false, SystemReason(error)};
}

FolderStep EnterFolder(const std::filesystem::path& folder) {
    if (SetCurrentDirectoryW(folder.c_str())) {
        return {true, {}};
    }
    return {false, SystemReason(GetLastError())};
}

} // namespace app
