// A profile edited with no detector attached: the Settings page loads a detector made from the
// profile, and the page's Apply gives the profile back with the person's changes.
#pragma once

#include "link/CommandSlots.h"
#include "link/DetectorStatus.h"
#include "profiles/Profile.h"

namespace profiles {

// The detector the profile describes, for the page's lists and boxes: a value the profile does
// not hold is the first of its list, a position it does not hold is none.
detlink::DetectorStatus DetectorOf(const Profile& profile);

// `opened` with the settings of the commands the page's Apply would send to DetectorOf(opened).
// A value the profile did not hold stays absent unless the edit changed it, so that saving
// an untouched profile gives it back as it was.
Profile EditedProfile(const Profile& opened, const detlink::CommandBatch& edit);

} // namespace profiles
