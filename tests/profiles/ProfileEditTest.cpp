// A profile edited with no detector: the page's detector made from it gives it back unchanged,
// and an edit changes only what the person changed, whatever the profile left out.
#include "profiles/ProfileEdit.h"

#include "catalogue/DetectorCatalogue.h"

#include <gtest/gtest.h>

namespace {

using profiles::Profile;

Profile Full() {
    Profile p;
    p.sName = "North fence";
    p.sNote = "=gate";
    p.sDate = "2026-12-12 10:15:00";
    p.band = 1;
    p.dev = 5;
    p.cs = 1;
    p.prog = 3;
    p.dist = 7;
    p.method = catalogue::Method{catalogue::RegSpecial, 1};
    p.senspp = 4;
    p.sensmp = 9;
    p.sensbp = 12;
    p.velMin = 2;
    p.velMax = 3;
    p.letter = 2;
    p.address = 7;
    p.symbol = 3;
    p.number = 42;
    return p;
}

// Only the model and the zone length: what a person might write by hand.
Profile Partial() {
    Profile p;
    p.band = 0;
    p.dev = 5;
    p.dist = 9;
    return p;
}

TEST(ProfileEdit, AnUntouchedProfileComesBackAsItWasOpened) {
    for (const Profile& p : {Full(), Partial(), Profile{}})
        EXPECT_EQ(profiles::EditedProfile(p, {}), p);
    // The page's detector holds each of the full profile's values.
    Profile read = profiles::ProfileOf(profiles::DetectorOf(Full()));
    read.sName = Full().sName;
    read.sNote = Full().sNote;
    read.sDate = Full().sDate;
    EXPECT_EQ(read, Full());
}

TEST(ProfileEdit, AnEditSetsWhatItChangedAndLeavesTheRestAbsent) {
    const detlink::DetectorStatus loaded = profiles::DetectorOf(Partial());
    // What Apply sends for a new Vmax: the speeds with the zone and method as loaded.
    detlink::CommandBatch edit;
    edit.command2 = detlink::Command2Fields{
        .vel_min = loaded.w5.vel_min, .vel_max = 2, .dist = loaded.w4.dist, .reg = loaded.w4.reg};
    const Profile edited = profiles::EditedProfile(Partial(), edit);
    Profile expected = Partial();
    expected.velMax = 2;
    EXPECT_EQ(edited, expected);

    // A position and a zone length set by the edit are the profile's from then on.
    edit.command3 = detlink::Command3Fields{.symbol = 1, .number = 12};
    edit.command2->dist = 4;
    const Profile positioned = profiles::EditedProfile(Partial(), edit);
    EXPECT_EQ(positioned.symbol, 1);
    EXPECT_EQ(positioned.number, 12);
    EXPECT_EQ(positioned.dist, 4);
    EXPECT_FALSE(positioned.address);
    EXPECT_FALSE(positioned.senspp);
}

} // namespace
