// A detector's settings kept apart from the detector: what the Settings page edits, with the
// model and version they were taken from, so that they can be opened on the next detector or
// prepared without one.
#pragma once

#include "catalogue/DetectorCatalogue.h"
#include "link/DetectorStatus.h"

#include <optional>
#include <string>

namespace profiles {

// Each value in the detector's own codes; a value the profile does not hold (absent, or out of
// its range in the file) is none and is never applied.
struct Profile {
    std::string sName;
    std::string sNote;
    std::string sDate; // "yyyy-mm-dd hh:nn:ss", as the site book writes it

    // The detector the settings were taken from.
    std::optional<int> band; // 0 the 10 band, 1 the 24 band
    std::optional<int> dev;
    std::optional<int> cs;
    std::optional<int> prog;

    // What detectors along one fence share.
    std::optional<int> dist; // zone index, kFirstZoneIndex for 10 m
    std::optional<catalogue::Method> method;
    std::optional<int> senspp; // sensitivity steps of PL, LL and HL
    std::optional<int> sensmp;
    std::optional<int> sensbp;
    std::optional<int> velMin; // speed codes
    std::optional<int> velMax;

    // What each detector has of its own: applied only when the person asks for each.
    std::optional<int> letter; // Unit ID
    std::optional<int> address;
    std::optional<int> symbol; // position
    std::optional<int> number;

    bool operator==(const Profile&) const = default;
};

// Whether the profile holds any setting, shared or a detector's own, beside its identity.
bool HoldsSettings(const Profile& profile);

// The detector's settings as its telemetry reports them; the name, note and date are left
// to the caller.
Profile ProfileOf(const detlink::DetectorStatus& status);

} // namespace profiles
