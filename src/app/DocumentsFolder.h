// "--documents": the program works in the folder Mirelund of the Documents folder of the user
// who starts it, made when missing, so that one shortcut serves every account of a machine,
// including those that never ran it before.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace app {

// Makes the folder when missing and makes it the working folder. On failure, what went wrong
// as a sentence naming the folder and the system's reason.
std::optional<std::string> EnterDocumentsFolder();

// The platform's part, one file per platform. Each answers the system's reason on failure.
struct FolderStep {
    bool bDone = false;
    std::string sReason;
};
// The user's Documents folder, or an empty path with the reason in `reason`.
std::filesystem::path UserDocumentsFolder(std::string& reason);
// Made when missing; done as well when a folder of that name is there already.
FolderStep MakeFolder(const std::filesystem::path& folder);
FolderStep EnterFolder(const std::filesystem::path& folder);

} // namespace app
