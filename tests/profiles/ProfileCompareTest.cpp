// A profile opened on another model or version: what the detector cannot take is left out and
// said why, a newer firmware's profile is opened with a warning, and the list of differences
// names each value on both sides.
#include "profiles/ProfileCompare.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using profiles::Profile;

Profile Detector(int band, int dev, int cs, int prog) {
    Profile p;
    p.band = band;
    p.dev = dev;
    p.cs = cs;
    p.prog = prog;
    return p;
}

struct FitCase {
    const char* name;
    Profile profile;
    Profile detector;
    const char* refused; // the one refusal expected, or empty for none
    bool warned;
};

Profile With(Profile p, void (*change)(Profile&)) {
    change(p);
    return p;
}

// The table's cases by name in a failure.
void PrintTo(const FitCase& c, std::ostream* out) {
    *out << c.name;
}

// A profile from the newer firmware opened on the older: its longer lists meet the shorter.
const Profile kFrom13 = Detector(0, 5, 1, 3); // Orvel 10, 30 zone lengths, version 1.3

class ProfileOnDetector : public testing::TestWithParam<FitCase> {};

TEST_P(ProfileOnDetector, TakesWhatTheModelAndVersionCanHoldAndSaysWhyNotTheRest) {
    const FitCase& c = GetParam();
    const profiles::Fitting fitting = profiles::FitToDetector(c.profile, c.detector);
    if (*c.refused) {
        ASSERT_EQ(fitting.refused.size(), 1u);
        EXPECT_EQ(fitting.refused[0], c.refused);
    } else {
        EXPECT_TRUE(fitting.refused.empty()) << fitting.refused[0];
    }
    EXPECT_EQ(!fitting.sWarning.empty(), c.warned) << fitting.sWarning;
    // What is refused is gone from the profile applied; everything else is as it was.
    EXPECT_EQ(profiles::Differences(c.profile, fitting.profile).size(), fitting.refused.size());
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ProfileOnDetector,
    testing::Values(
        FitCase{"SameModel", With(kFrom13, [](Profile& p) { p.dist = 31; }), kFrom13, "", false},
        FitCase{"ZoneBeyondTheShorterList", With(kFrom13, [](Profile& p) { p.dist = 26; }),
                Detector(0, 6, 1, 3), "Zone length 250 m: the Orvel 10 (200m) offers 10 to 200 m",
                false},
        FitCase{"LastZoneOfTheShorterList", With(kFrom13, [](Profile& p) { p.dist = 21; }),
                Detector(0, 6, 1, 3), "", false},
        FitCase{"MethodTheVersionLacks",
                With(kFrom13, [](Profile& p) { p.method = catalogue::Method{1, 1}; }),
                Detector(0, 5, 0, 3), "Setup method Special 2: version 0.3 does not offer it",
                true},
        FitCase{"Special1OnTheOlderVersion",
                With(kFrom13, [](Profile& p) { p.method = catalogue::Method{1, 0}; }),
                Detector(0, 5, 0, 3), "", true},
        FitCase{"StepBeyondTheShortList", With(kFrom13, [](Profile& p) { p.sensbp = 19; }),
                Detector(0, 5, 0, 3), "HL step 19: version 0.3 has steps 0 to 18", true},
        FitCase{"LastStepOfTheShortList", With(kFrom13, [](Profile& p) { p.senspp = 18; }),
                Detector(0, 5, 0, 3), "", true},
        FitCase{"NewerFirmware", kFrom13, Detector(0, 5, 1, 2), "", true},
        FitCase{"NewerFirmwareByItsFirstDigit", Detector(0, 5, 1, 0), Detector(0, 5, 0, 7), "",
                true},
        FitCase{"OlderFirmware", kFrom13, Detector(0, 5, 1, 4), "", false},
        FitCase{"OtherBand", With(kFrom13, [](Profile& p) { p.dist = 31; }), Detector(1, 5, 1, 3),
                "", false}),
    [](const testing::TestParamInfo<FitCase>& info) { return info.param.name; });

TEST(ProfileDifferences, NameEachValueOnBothSidesAndMarkEachDetectorsOwn) {
    Profile detector = Detector(1, 5, 1, 3);
    detector.velMax = 1;
    detector.number = 7;
    detector.symbol = 1;
    Profile profile = detector;
    profile.velMax = 2;
    profile.address = 3;
    const std::vector<profiles::Difference> d = profiles::Differences(detector, profile);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(profiles::DifferenceLine(d[0], "detector", "profile"),
              "Vmax, m/s: detector 6, profile 8");
    EXPECT_FALSE(d[0].bOwn);
    EXPECT_EQ(profiles::DifferenceLine(d[1], "detector", "profile"),
              "Address: detector none, profile 3");
    EXPECT_TRUE(d[1].bOwn);
}

} // namespace
