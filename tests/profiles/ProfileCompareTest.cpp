// A profile opened on another model or version: what the detector cannot take is left out and
// said why, a newer firmware's profile is opened with a warning, and the list of differences
// names each value on both sides.
#include "profiles/ProfileCompare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <string_view>

namespace {

using profiles::Profile;

// Sets only the model and version fields (band, dev, cs, prog); every other value keeps Profile's
// default.
Profile Detector(int band, int dev, int cs, int prog) {
    Profile p;
    p.band = band;
    p.dev = dev;
    p.cs = cs;
    p.prog = prog;
    return p;
}

// An empty refused string means no refusal is expected; the test tests its first character to
// tell.
struct FitCase {
    const char* name;
    Profile profile;
    Profile detector;
    const char* refused; // the one refusal expected, or empty for none
    bool warned;
};

// Takes the profile by value, so that a case can change a copy of a shared constant such as
// kFrom13 and leave the constant as it is.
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

// The zone length table passed in is empty.
TEST_P(ProfileOnDetector, TakesWhatTheModelAndVersionCanHoldAndSaysWhyNotTheRest) {
    const FitCase& c = GetParam();
    const profiles::Fitting fitting =
        profiles::FitToDetector(c.profile, c.detector, catalogue::ZoneLengthTable{});
    if (*c.refused) {
        ASSERT_EQ(fitting.refused.size(), 1u);
        EXPECT_EQ(fitting.refused[0], c.refused);
    } else {
        // gtest streams the message only when the check fails, so refused[0] is read only when the
        // list has an entry.
        EXPECT_TRUE(fitting.refused.empty()) << fitting.refused[0];
    }
    EXPECT_EQ(!fitting.sWarning.empty(), c.warned) << fitting.sWarning;
    // What is refused is gone from the profile applied; everything else is as it was.
    EXPECT_EQ(profiles::Differences(c.profile, fitting.profile).size(), fitting.refused.size());
}

// Version order goes by cs first and then prog: cs 1, prog 0 against cs 0, prog 7 is newer and
// warns, while 1.3 against 1.4 does not. Against dev 6, zone 26 is refused and 21, the shorter
// list's last, is kept. The cases on version 0.3 warn because their profile comes from 1.3.
// OtherBand shows that on band 1, zone 31 is neither refused nor warned.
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
                With(kFrom13,
                     [](Profile& p) {
                         // Method {1, 1} is the one the refusal calls Special 2; {1, 0}, Special
                         // 1, is accepted on the same version.
                         p.method = catalogue::Method{1, 1};
                     }),
                Detector(0, 5, 0, 3), "Setup method Special 2: version 0.3 does not offer it",
                true},
        FitCase{"Special1OnTheOlderVersion",
                With(kFrom13,
                     [](Profile& p) {
                         p.method = catalogue::Method{1, 0};
                     }),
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

// A detector in Auto at 90 m with the table's thresholds, at C07, with no address and a Unit ID
// it keeps.
Profile InAutoAt90() {
    // All three thresholds are set to the table's count for zone 10, so that the detector's values
    // match what the table gives for its zone.
    Profile d = Detector(0, 5, 1, 3);
    d.method = catalogue::Method{catalogue::RegAuto, 0};
    d.dist = 10;
    d.senspp = d.sensmp = d.sensbp = catalogue::TableThresholdCount({}, 0, 10);
    d.velMin = 1;
    d.velMax = 1;
    d.letter = 0;
    d.symbol = 2;
    d.number = 7;
    return d;
}

// One value that each of the four methods either takes or refuses; taken holds one letter per
// method, in kMethods order.
struct TakeCase {
    const char* name;
    void (*change)(Profile& profile);
    // What the checked value's line begins with, in the list of differences or of refusals.
    std::string_view value;
    // Under Auto, Manual, Special 1, Special 2: 't' taken into the page, 'r' refused.
    const char* taken;
    // Leaves the detector as InAutoAt90 made it unless the case has a change of its own.
    void (*detector)(Profile& detector) = [](Profile&) {};
};

void PrintTo(const TakeCase& c, std::ostream* out) {
    *out << c.name;
}

// The order here is the order of the letters in each case's taken string.
constexpr std::array<catalogue::Method, 4> kMethods = {
    catalogue::Method{catalogue::RegAuto, 0}, catalogue::Method{catalogue::RegManual, 0},
    catalogue::Method{catalogue::RegSpecial, 0}, catalogue::Method{catalogue::RegSpecial, 1}};

// A refusal counts for a value only when the name is followed by a space, a comma or a colon, so
// "PL" cannot match a longer name that begins with PL. The line must also go on after the name.
bool Begins(std::string_view line, std::string_view value) {
    return line.starts_with(value) && line.size() > value.size() &&
           (line[value.size()] == ' ' || line[value.size()] == ',' || line[value.size()] == ':');
}

class TakenUnderEachMethod : public testing::TestWithParam<TakeCase> {};

// Every value in which the profile differs from the detector is either in the list of what the
// page takes, as the profile has it, or refused with its reason: nothing in between.
TEST_P(TakenUnderEachMethod, OrRefusedWithItsReason) {
    // Each method is checked on a fresh copy of the detector. The profile's method itself is one
    // of the differences checked, so under Manual and the Specials the method must also be taken
    // or refused.
    const TakeCase& c = GetParam();
    Profile detector = InAutoAt90();
    c.detector(detector);
    for (std::size_t m = 0; m < kMethods.size(); ++m) {
        SCOPED_TRACE(catalogue::RegulationName(kMethods[m].reg, kMethods[m].ctrl_pp_mp));
        Profile profile = detector;
        profile.method = kMethods[m];
        c.change(profile);
        const profiles::Fitting fitting =
            profiles::FitToDetector(profile, detector, catalogue::ZoneLengthTable{});
        const std::vector<profiles::Difference> taken =
            profiles::Differences(detector, fitting.profile);
        bool checked = false;
        for (const profiles::Difference& d : profiles::Differences(detector, profile)) {
            // Cuts a name such as "Vmax, m/s" down to "Vmax" to match the start of a refusal line;
            // a name with no comma is kept whole, because substr takes npos to the end.
            const std::string_view name = std::string_view(d.sName).substr(0, d.sName.find(','));
            const bool isTaken = std::ranges::any_of(taken, [&](const profiles::Difference& t) {
                return t.sName == d.sName && t.sRight == d.sRight;
            });
            const auto refusals = std::ranges::count_if(
                fitting.refused, [&](const std::string& line) { return Begins(line, name); });
            // Holds exactly one of the two: taken, with the profile's value, or refused by exactly
            // one line. A value both taken and refused, or neither, fails, and so do two refusals
            // for one value.
            EXPECT_NE(isTaken, refusals == 1) << d.sName;
            if (name == c.value) {
                EXPECT_EQ(isTaken, c.taken[m] == 't') << d.sName;
                checked = true;
            }
        }
        // Fails a case whose change made no difference to the value it names.
        EXPECT_TRUE(checked) << "the profile differs in " << c.value;
    }
}

// Zone length is taken only under Auto, and each threshold only under the methods its letters
// show. Setting zone 6 with that zone's table thresholds makes PL taken under every method but
// Special 2. Unit ID is taken only when the detector's dev is 1, Address only when the detector
// has an address, and Position only when it has a symbol and number.
INSTANTIATE_TEST_SUITE_P(
    Fields, TakenUnderEachMethod,
    testing::Values(TakeCase{"ZoneLength", [](Profile& p) { p.dist = 6; }, "Zone length", "trrr"},
                    TakeCase{"PL", [](Profile& p) { *p.senspp += 3; }, "PL", "rttr"},
                    TakeCase{"LL", [](Profile& p) { *p.sensmp += 3; }, "LL", "rrtr"},
                    TakeCase{"HL", [](Profile& p) { *p.sensbp += 3; }, "HL", "rrtt"},
                    TakeCase{"ThresholdsOfTheNewZone",
                             [](Profile& p) {
                                 p.dist = 6;
                                 p.senspp = p.sensmp = p.sensbp =
                                     catalogue::TableThresholdCount({}, 0, 6);
                             },
                             "PL", "tttr"},
                    TakeCase{"Vmin", [](Profile& p) { p.velMin = 2; }, "Vmin", "tttt"},
                    TakeCase{"UnitIdOfAModelThatKeepsItsOwn", [](Profile& p) { p.letter = 3; },
                             "Unit ID", "rrrr"},
                    TakeCase{"UnitIdOfAModelThatTakesOne", [](Profile& p) { p.letter = 3; },
                             "Unit ID", "tttt", [](Profile& d) { d.dev = 1; }},
                    TakeCase{"AddressOnADetectorWithout", [](Profile& p) { p.address = 3; },
                             "Address", "rrrr"},
                    TakeCase{"AddressOnAnAddressedDetector", [](Profile& p) { p.address = 3; },
                             "Address", "tttt", [](Profile& d) { d.address = 1; }},
                    TakeCase{"Position", [](Profile& p) { p.number = 12; }, "Position", "tttt"},
                    TakeCase{"PositionOnADetectorWithout",
                             [](Profile& p) {
                                 p.symbol = 1;
                                 p.number = 12;
                             },
                             "Position", "rrrr",
                             [](Profile& d) {
                                 d.symbol.reset();
                                 d.number.reset();
                             }}),
    [](const testing::TestParamInfo<TakeCase>& info) { return info.param.name; });

// Under Manual, exactly two refusals come out, zone length first and then LL, and each names what
// the page does instead.
TEST(TakenUnderEachMethod, ARefusalSaysWhatThePageDoesInstead) {
    Profile profile = InAutoAt90();
    profile.method = catalogue::Method{catalogue::RegManual, 0};
    profile.dist = 6;
    profile.senspp = 4;
    profile.sensmp = 9;
    profile.sensbp = 4;
    const profiles::Fitting fitting =
        profiles::FitToDetector(profile, InAutoAt90(), catalogue::ZoneLengthTable{});
    EXPECT_EQ(fitting.refused,
              (std::vector<std::string>{
                  "Zone length 50 m: under Manual the Settings page does not set the zone length",
                  "LL step 9: under Manual the sensitivity sets it, to step 4"}));
}

// Only Vmax and Address differ, listed in that order. An absent address is shown as "none", and
// only Address is marked as the detector's own (bOwn).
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
