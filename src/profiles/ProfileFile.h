// A profile on the disk: read whole up to a limit and written whole, never half.
#pragma once

#include "files/WriteOutcome.h"
#include "profiles/ProfileText.h"

#include <cstddef>
#include <string>

namespace profiles {

// Larger than any profile a person writes: a file beyond it is not read.
inline constexpr std::size_t kMaxProfileBytes = 64 * 1024;

struct ProfileLoad {
    ProfileReading reading;
    // Why the file gives no profile, for the operator: it cannot be read, it is too large, or
    // it is no profile. Empty when it gave one.
    std::string sError;
};

// `path` as UTF-8.
ProfileLoad LoadProfile(const std::string& path);
files::WriteOutcome SaveProfile(const std::string& path, const Profile& profile);

} // namespace profiles
