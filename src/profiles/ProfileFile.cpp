/*
 * Loads a profile file into a ProfileReading, turning each way it can fail into one message that
 * quotes the path. Saves a profile by replacing the whole file with ProfileText's bytes, following
 * links.
 */
#include "profiles/ProfileFile.h"

#include "files/FileRead.h"
#include "files/FileReplace.h"

namespace profiles {

ProfileLoad LoadProfile(const std::string& path) {
    ProfileLoad load;
    const std::string quoted = '"' + path + '"';
    const files::FileContents file =
        files::ReadFileUpTo(path, kMaxProfileBytes + 1, files::Links::Follow);
    if (file.bAbsent) {
        load.sError = quoted + " cannot be read: there is no such file";
    } else if (!file.sProblem.empty()) {
        load.sError = quoted + " cannot be read: " + file.sProblem;
    } else if (file.sBytes.size() > kMaxProfileBytes) {
        load.sError = quoted + " is not a settings profile: it is larger than 64 KiB";
    } else {
        load.reading = ReadProfileText(file.sBytes);
        if (!load.reading.sDamaged.empty())
            load.sError = quoted + " " + load.reading.sDamaged;
    }
    return load;
}

files::WriteOutcome SaveProfile(const std::string& path, const Profile& profile) {
    return files::ReplaceFile(path, ProfileText(profile), files::Links::Follow);
}

} // namespace profiles
