// Two sets of settings side by side (a profile and the detector, or two profiles), and what of
// a profile a detector of another model or version can take.
#pragma once

#include "catalogue/CorrespondenceTables.h"
#include "profiles/Profile.h"

#include <string>
#include <vector>

namespace profiles {

struct Difference {
    std::string sName; // "Vmax", "Zone length, m"
    std::string sLeft; // the value's text on each side; "none" where a side holds no value
    std::string sRight;
    bool bOwn = false;      // one of each detector's own values (Unit ID, address, position)
    bool bIdentity = false; // the model or the version the settings were taken from
};

// What a side shows for a value it does not hold.
inline constexpr const char* kNoValue = "none";
// The names of each detector's own values, by which a person takes them one by one.
inline constexpr const char* kPositionName = "Position";
inline constexpr const char* kUnitIdName = "Unit ID";
inline constexpr const char* kAddressName = "Address";

// The values that differ, in the Settings page's order: the model and version first, then the
// shared settings, then each detector's own.
std::vector<Difference> Differences(const Profile& left, const Profile& right);

// "Vmax: detector 6, profile 8".
std::string DifferenceLine(const Difference& difference, const std::string& leftName,
                           const std::string& rightName);

struct Fitting {
    // The profile with only what the Settings page takes into its boxes for the detector: each
    // value it holds is the page's after the take.
    Profile profile;
    // Each value left out, and why: "Zone length 250 m: the Orvel 10 (200m) offers 10 to 200 m",
    // "LL step 9: under Manual the sensitivity sets it, to step 4".
    std::vector<std::string> refused;
    // A profile taken from newer firmware than the detector's: what to check. Empty otherwise.
    std::string sWarning;
};

// What of `profile` the Settings page can take for `detector` (as it reports itself): what its
// model and version hold, what the setup method leaves to the page (under Auto the zone length
// sets the thresholds by `zones`, under Manual the sensitivity sets all three, under Special 2
// the page sets HL only, and the zone length only under Auto), and each detector's own value
// only where the detector has its box.
Fitting FitToDetector(const Profile& profile, const Profile& detector,
                      const catalogue::ZoneLengthTable& zones);

} // namespace profiles
