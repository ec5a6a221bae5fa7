// A profile as a file a person can read: INI sections of named values in the units the window
// shows (metres, m/s, the setup method's name, threshold steps), read back as the settings file
// is read, with every value that is not one the detector can hold left out and said.
#pragma once

#include "profiles/Profile.h"

#include <string>
#include <string_view>
#include <vector>

namespace profiles {

std::string ProfileText(const Profile& profile);

struct ProfileReading {
    Profile profile;
    // The file cannot be opened: it names no model and version it was taken from, or ones
    // this tool does not know. What it is, after its name: "is not a settings profile: ...".
    std::string sDamaged;
    // Each value read and not used, and why: "[Settings] Vmax=11 is not one of 4, 6, 8, 10".
    std::vector<std::string> ignored;
};

ProfileReading ReadProfileText(std::string_view bytes);

// The file's sections and keys.
inline constexpr const char* kProfileSection = "Profile";
inline constexpr const char* kDetectorSection = "Detector";
inline constexpr const char* kSettingsSection = "Settings";
inline constexpr const char* kOwnSection = "This detector";

} // namespace profiles
