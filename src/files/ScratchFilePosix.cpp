// The scratch file on POSIX: its name is removed as soon as it is made, so that it lives on only
// in its descriptor.
#include "files/ScratchFile.h"

#include "files/TemporaryBesidePosix.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace files {

void ScratchFile::Create(const FolderHandle& folder, const std::filesystem::path& name) {
    std::string tempName;
    file = OpenFile(CreateTemporaryBeside(folder.Descriptor(), name, tempName, O_RDWR));
    if (!file.bOpen()) {
        outcome = WriteOutcome::Failed(SystemErrorText("Cannot create file", sPath, errno));
        return;
    }
    ::unlinkat(folder.Descriptor(), tempName.c_str(), 0);
}

} // namespace files
