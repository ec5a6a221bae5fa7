// The steps of "--documents" and the sentences that say which of them failed.
#include "app/DocumentsFolder.h"

#include "files/Utf8Path.h"

namespace app {
namespace {

constexpr const char* kFolderName = "Mirelund";

std::string Sentence(const std::string& what, const std::string& reason) {
    const std::string sentence = what + ": " + reason;
    return sentence.ends_with('.') ? sentence : sentence + ".";
}

std::string Failure(const char* what, const std::filesystem::path& folder,
                    const std::string& reason) {
    return Sentence(std::string(what) + " \"" + files::Utf8FromPath(folder) + "\"", reason);
}

} // namespace

std::optional<std::string> EnterDocumentsFolder() {
    std::string reason;
    const std::filesystem::path documents = UserDocumentsFolder(reason);
    if (documents.empty()) {
        return Sentence("cannot find the Documents folder", reason);
    }
    const std::filesystem::path folder = documents / kFolderName;
    // Documents itself may be missing in a profile nobody has used yet.
    for (const std::filesystem::path& step : {documents, folder}) {
        if (const FolderStep made = MakeFolder(step); !made.bDone) {
            return Failure("cannot make the folder", step, made.sReason);
        }
    }
    if (const FolderStep entered = EnterFolder(folder); !entered.bDone) {
        return Failure("cannot enter the folder", folder, entered.sReason);
    }
    return std::nullopt;
}

} // namespace app
