// The settings file on disk: read whole on every call, replaced whole on every write.
#include "records/IniFile.h"

#include "files/FileRead.h"
#include "files/FileReplace.h"
#include "records/IniText.h"

namespace records {
namespace {

struct FileBytes {
    std::string sBytes;
    // No file, or anything but a plain file in its place (a folder, a FIFO, a device), which
    // reads as missing.
    bool bAbsent = false;
    // The system's error code of a failed read; 0 when none.
    int iError = 0;
    bool bTooLarge = false;
};

// Reads at most IniFile::kMaxFileBytes; a larger file is cut back to its last whole line
// and marked, so that no write replaces it with a shortened copy.
FileBytes ReadCapped(const std::string& path) {
    files::FileContents file =
        files::ReadFileUpTo(path, IniFile::kMaxFileBytes + 1, files::Links::Follow);
    FileBytes result;
    result.sBytes = std::move(file.sBytes);
    result.bAbsent = file.bAbsent || file.bNotRegular;
    result.iError = result.bAbsent ? 0 : file.iError;
    if (result.sBytes.size() > IniFile::kMaxFileBytes) {
        result.bTooLarge = true;
        const size_t lastBreak = result.sBytes.find_last_of("\r\n", IniFile::kMaxFileBytes - 1);
        result.sBytes.resize(lastBreak == std::string::npos ? 0 : lastBreak + 1);
    }
    return result;
}

} // namespace

IniFile::IniFile(std::string path)
    : sPath(std::move(path)) {}

std::optional<std::string> IniFile::Read(std::string_view section, std::string_view key) const {
    const FileBytes file = ReadCapped(sPath);
    if (file.bAbsent || file.iError != 0) {
        return std::nullopt;
    }
    return IniText(file.sBytes).Find(section, key);
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
    return Read(section, key).value_or(std::string(fallback));
}

files::WriteOutcome IniFile::WriteString(std::string_view section, std::string_view key,
                                         std::string_view value) {
    return WriteStrings({{std::string(section), std::string(key), std::string(value)}});
}

files::WriteOutcome IniFile::WriteStrings(const std::vector<IniEntry>& entries) {
    const FileBytes file = ReadCapped(sPath);
    if (!file.bAbsent && file.iError != 0) {
        return files::WriteOutcome::Failed(
            files::SystemErrorText("Cannot read file", sPath, file.iError));
    }
    if (file.bTooLarge) {
        return files::WriteOutcome::Failed("Cannot write file \"" + sPath +
                                           "\": it is larger than 1 MiB and is left unchanged");
    }
    IniText text(file.sBytes);
    for (const IniEntry& e : entries) {
        if (!text.Set(e.sSection, e.sKey, e.sValue)) {
            return files::WriteOutcome::Failed("Cannot write file \"" + sPath + "\": [" +
                                               e.sSection + "] " + e.sKey +
                                               " cannot be stored on one line");
        }
    }
    return files::ReplaceFile(sPath, text.Bytes(), files::Links::Follow);
}

} // namespace records
