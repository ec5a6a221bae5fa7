// The scratch file's writing and reading back; making it is the platform's part.
#include "files/ScratchFile.h"

#include "files/Utf8Path.h"

namespace files {

// outcome is set from CreatableIn(folder, sPath), which needs sPath already built; that works
// because sPath is declared before outcome. Create runs only when that check passed.
ScratchFile::ScratchFile(const FolderHandle& folder, const std::filesystem::path& name)
    : sPath(Utf8FromPath(folder.Path() / name))
    , outcome(CreatableIn(folder, sPath)) {
    if (outcome) {
        Create(folder, name);
    }
}

void ScratchFile::Write(std::string_view bytes) {
    if (!outcome)
        return;
    if (const int error = file.WriteAll(bytes))
        outcome = WriteOutcome::Failed(SystemErrorText("Cannot write file", sPath, error));
}

bool ScratchFile::ReadMore(std::string& bytes, std::size_t most) {
    if (!outcome) {
        return false;
    }
    if (!bReading) {
        // Only the first read rewinds, so the reads go on from the first byte written.
        bReading = true;
        if (const int error = file.Rewind()) {
            outcome = WriteOutcome::Failed(SystemErrorText("Cannot read file", sPath, error));
            return false;
        }
    }
    // Bytes that were already in `bytes` do not count: the result is true only when this call
    // added some.
    const std::size_t filled = bytes.size();
    if (const int error = file.ReadMore(bytes, most)) {
        outcome = WriteOutcome::Failed(SystemErrorText("Cannot read file", sPath, error));
    }
    return bytes.size() > filled;
}

} // namespace files
