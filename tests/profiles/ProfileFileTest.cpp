// A profile written and read back, and files damaged the ways a settings file is: each value
// that is not one the window could show is left out and named, and a file that names no model
// and version is no profile.
#include "profiles/ProfileFile.h"
#include "profiles/CompareFiles.h"

#include "support/TempDirFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string_view>

namespace {

using profiles::Profile;

detlink::DetectorStatus FenceDetector() {
    detlink::DetectorStatus d{};
    d.w0.symbol = 1;
    d.w0.number = 7;
    d.w3.senspp = 12;
    d.w3.sensmp = 9;
    d.w3.ctrl_pp_mp = 1; // means nothing in Auto: not kept
    d.w4.sensbp = 14;
    d.w4.dist = 16;
    d.w4.reg = 2;
    d.w5.vel_min = 2;
    d.w5.vel_max = 3;
    d.w6.dev = 5;
    d.w6.prog = 3;
    d.w6.adr = 4;
    d.w6.letter = 2;
    d.w6.cs = 1;
    d.w7.freq = 1;
    d.w7.out = 1;
    return d;
}

TEST(ProfileText, ADetectorsSettingsReadBackAsTheyWereWrittenInTheWindowsUnits) {
    Profile p = profiles::ProfileOf(FenceDetector());
    // The line break in the name cannot stay inside a one-line value, so the text shows it as a
    // space; the name is set to that flattened form before the whole profile is compared, while
    // the note beginning with "=" must come back unchanged.
    p.sName = "North fence\nzones 1-20";
    p.sNote = "=SUM(A1)";
    p.sDate = "2026-12-12 10:15:00";
    const std::string text = profiles::ProfileText(p);
    // Each expected line is found as a substring, so key order and the lines around it do not
    // matter; speeds and zone length appear in the window's units, so Vmin=0.3 stands where the
    // raw field holds 2.
    for (const char* line : {"Model=Orvel 24", "Version=1.3", "SetupMethod=Auto", "ZoneLength=150",
                             "PLStep=12", "Vmin=0.3", "Vmax=10", "Position=B07", "UnitID=3",
                             "Address=4", "Name=North fence zones 1-20"})
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
    const profiles::ProfileReading back = profiles::ReadProfileText(text);
    // A profile written by ProfileText must read back with no damage message and no ignored value.
    EXPECT_TRUE(back.sDamaged.empty());
    EXPECT_TRUE(back.ignored.empty());
    p.sName = "North fence zones 1-20";
    EXPECT_EQ(back.profile, p);
    // SetupMethod=Auto must reach the profile as catalogue::Method{2, 0}, not only compare equal
    // through operator==.
    EXPECT_EQ(back.profile.method, (catalogue::Method{2, 0}));
}

// One file's text, whether the reader must refuse it as a whole, and the single value it may drop.
struct DamagedCase {
    const char* name;
    const char* text;
    bool damaged;
    const char* ignored; // a piece of the one ignored value's line, or empty for none
};

// Lets gtest name a failing case by its name instead of printing the struct's bytes.
void PrintTo(const DamagedCase& c, std::ostream* out) {
    *out << c.name;
}

class DamagedProfile : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedProfile, KeepsWhatItCanTrustAndNamesTheRest) {
    const DamagedCase& c = GetParam();
    const profiles::ProfileReading reading = profiles::ReadProfileText(c.text);
    // A refused file must leave the default profile, so no partly read value survives a damaged
    // identity.
    EXPECT_EQ(!reading.sDamaged.empty(), c.damaged) << reading.sDamaged;
    if (c.damaged) {
        EXPECT_EQ(reading.profile, Profile{});
        return;
    }
    // With an expected ignored piece, exactly one value is dropped and its line contains that
    // piece; an empty piece means nothing may be dropped.
    if (*c.ignored) {
        ASSERT_EQ(reading.ignored.size(), 1u);
        EXPECT_NE(reading.ignored[0].find(c.ignored), std::string::npos) << reading.ignored[0];
    } else {
        EXPECT_TRUE(reading.ignored.empty());
    }
    // What was trusted is there.
    EXPECT_EQ(reading.profile.dev, 5);
    // Every accepted case has Vmin=0.2, which reads as velMin 1; the check is skipped only where
    // Vmin's own line is the dropped one, as in DecimalComma.
    if (std::string_view(c.ignored).find("Vmin") == std::string_view::npos) {
        EXPECT_EQ(reading.profile.velMin, 1);
    }
}

// The smallest file the reader accepts: a known model and version and one setting. The size and
// control-byte tests below also build on it.
constexpr const char* kHead = "[Detector]\nModel=Orvel 10\nVersion=1.3\n[Settings]\nVmin=0.2\n";

// The first four cases lack a known model and version and are refused; the rest keep their
// identity and drop at most one value. DetectorThrice shows that section names match without
// regard to case, since "[detector]" counts among the "2 more" sections, and SettingsTwice drops
// the repeated section as a whole.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedProfile,
    testing::Values(
        DamagedCase{"Empty", "", true, ""},
        DamagedCase{"NotIni", "\x89PNG\r\n\x1a\n\0\0binary", true, ""},
        DamagedCase{"UnknownModel", "[Detector]\nModel=Orvel 99\nVersion=1.3\n", true, ""},
        DamagedCase{"NoVersion", "[Detector]\nModel=Orvel 10\n", true, ""},
        DamagedCase{"OnlyIdentity", kHead, false, ""},
        DamagedCase{"ByteOrderMarkAndCrLf",
                    "\xEF\xBB\xBF[Detector]\r\nModel=Orvel 10\r\nVersion=1.3\r\n[Settings]\r\n"
                    "Vmin=0.2\r\n",
                    false, ""},
        DamagedCase{"UnknownKeysAndSections",
                    "[Detector]\nModel=Orvel 10\nVersion=1.3\nColour=red\n[Later]\nX=1\n"
                    "[Settings]\nVmin=0.2\n",
                    false, ""},
        DamagedCase{"SpeedOutOfItsList",
                    "[Detector]\nModel=Orvel 10\nVersion=1.3\n[Settings]\n"
                    "Vmin=0.2\nVmax=11\n",
                    false, "Vmax=11 is not one of 4, 6, 8, 10"},
        DamagedCase{"ZoneBetweenSteps",
                    "[Detector]\nModel=Orvel 10\nVersion=1.3\n[Settings]\n"
                    "Vmin=0.2\nZoneLength=15\n",
                    false, "ZoneLength=15"},
        DamagedCase{"StepBeyondAnyList",
                    "[Detector]\nModel=Orvel 10\nVersion=1.3\n[Settings]\n"
                    "Vmin=0.2\nHLStep=32\n",
                    false, "HLStep=32"},
        DamagedCase{"NegativeNumber",
                    "[Detector]\nModel=Orvel 10\nVersion=1.3\n[Settings]\n"
                    "Vmin=0.2\nPLStep=-1\n",
                    false, "PLStep=-1"},
        DamagedCase{"UnknownMethod",
                    "[Detector]\nModel=Orvel 10\nVersion=1.3\n[Settings]\n"
                    "Vmin=0.2\nSetupMethod=Turbo\n",
                    false, "SetupMethod=Turbo"},
        DamagedCase{"PositionBeyondTheLetters",
                    "[Detector]\nModel=Orvel 10\nVersion=1.3\n[Settings]\nVmin=0.2\n"
                    "[This detector]\nPosition=P07\n",
                    false, "Position=P07"},
        DamagedCase{"SettingsTwice",
                    "[Detector]\nModel=Orvel 10\nVersion=1.3\n[Settings]\n"
                    "Vmin=0.2\n[Settings]\nVmax=10\n",
                    false, "the second [Settings] section"},
        DamagedCase{"DetectorThrice",
                    "[Detector]\nModel=Orvel 10\nVersion=1.3\n[Settings]\n"
                    "Vmin=0.2\n[detector]\nModel=Orvel 24\n[Detector]\n",
                    false, "the 2 more [Detector] sections"},
        DamagedCase{"DecimalComma",
                    "[Detector]\nModel=Orvel 10\nVersion=1.3\n[Settings]\n"
                    "Vmin=0,2\n",
                    false, "Vmin=0,2"}),
    [](const testing::TestParamInfo<DamagedCase>& info) { return info.param.name; });

// A model or version the file names and this tool does not know is said as such, not as one
// the file does not name.
TEST(ProfileIdentity, AnUnknownModelOrVersionIsSaidAsUnknown) {
    // Each case gives a model and version for the file and a piece the damage message must
    // contain; a model differing only in case is answered with the spelling the tool knows.
    const struct {
        const char* model;
        const char* version;
        const char* said;
    } cases[] = {
        {"Orvel 10", "2.0", "[Detector] Version=2.0 is not a version it knows (0.0 to 1.7)"},
        {"Orvel 10", "9.9", "[Detector] Version=9.9 is not a version it knows"},
        {"Orvel 10", "10.3", "[Detector] Version=10.3 is not a version it knows"},
        {"Orvel 10", "1.3.7", "[Detector] Version=1.3.7 is not a version it knows"},
        {"orvel 10", "1.3",
         "[Detector] Model=orvel 10 is not a model it knows (it spells it \"Orvel 10\")"},
        {"Orvel 99", "1.3", "[Detector] Model=Orvel 99 is not a model it knows"},
    };
    // Each file holds only the [Detector] identity, so the message must be the unknown-detector
    // one and not the one for a file that names no model or version.
    for (const auto& c : cases) {
        const std::string text =
            std::string("[Detector]\nModel=") + c.model + "\nVersion=" + c.version + "\n";
        const std::string said = profiles::ReadProfileText(text).sDamaged;
        EXPECT_TRUE(said.starts_with("was taken from a detector this tool does not know: "))
            << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
    }
    // The reader's message carries no file name; LoadProfile puts the quoted name in front, as the
    // empty.ini check below shows.
    EXPECT_EQ(profiles::ReadProfileText("[Detector]\nModel=Orvel 10\n").sDamaged,
              "is not a settings profile: it does not name the model and version it was taken "
              "from ([Detector] Model and Version)");
}

class ProfileFiles : public testing_support::TempDirFixture {};

TEST_F(ProfileFiles, ASavedProfileLoadsEqualAndTheFileProblemsAreSaidPlainly) {
    Profile p = profiles::ProfileOf(FenceDetector());
    // Non-Latin letters in both the file name and the profile name must survive saving and
    // loading.
    p.sName = "Объект Müller";
    ASSERT_TRUE(profiles::SaveProfile("Объект.ini", p).bWritten);
    const profiles::ProfileLoad load = profiles::LoadProfile("Объект.ini");
    EXPECT_EQ(load.sError, "");
    EXPECT_EQ(load.reading.profile, p);

    EXPECT_EQ(profiles::LoadProfile("missing.ini").sError,
              "\"missing.ini\" cannot be read: there is no such file");
    // kHead followed by kMaxProfileBytes filler bytes passes the limit by kHead's length, so the
    // file is refused for its size alone, and the message states the limit as 64 KiB.
    WriteAll("large.ini", std::string(kHead) + std::string(profiles::kMaxProfileBytes, ';'));
    EXPECT_NE(profiles::LoadProfile("large.ini").sError.find("larger than 64 KiB"),
              std::string::npos);
    // Only the prefix is checked, since the reason after it comes from the system.
    std::filesystem::create_directory("folder.ini");
    EXPECT_NE(profiles::LoadProfile("folder.ini").sError.find("\"folder.ini\" cannot be read: "),
              std::string::npos);
    // An empty file can be read but names no identity, so its error is the reader's damage message
    // with the quoted name in front.
    WriteAll("empty.ini", "");
    EXPECT_EQ(profiles::LoadProfile("empty.ini").sError,
              "\"empty.ini\" is not a settings profile: it does not name the model and version "
              "it was taken from ([Detector] Model and Version)");
}

// Exit code 0 means equal, 1 means different and 2 means a file could not be read.
TEST_F(ProfileFiles, CompareSaysEqualDifferentOrUnreadableByItsExitCode) {
    const Profile north = profiles::ProfileOf(FenceDetector());
    Profile south = north;
    // Two changes give two rows: velMax 1 shows as 6 m/s against 10, and number 8 makes the
    // position B08 instead of B07.
    south.velMax = 1;
    south.number = 8;
    ASSERT_TRUE(profiles::SaveProfile("north.ini", north).bWritten);
    ASSERT_TRUE(profiles::SaveProfile("north copy.ini", north).bWritten);
    ASSERT_TRUE(profiles::SaveProfile("south.ini", south).bWritten);

    const profiles::Comparison same = profiles::CompareProfileFiles("north.ini", "north copy.ini");
    EXPECT_EQ(same.iExitCode, 0);
    EXPECT_EQ(same.sText, "\"north.ini\" and \"north copy.ini\" hold the same settings.\n");

    const profiles::Comparison different = profiles::CompareProfileFiles("north.ini", "south.ini");
    EXPECT_EQ(different.iExitCode, 1);
    EXPECT_EQ(different.sText,
              "\"north.ini\" and \"south.ini\" differ in 2 values, the first's beside the "
              "second's:\n"
              "             first  second\n"
              "  Vmax, m/s  10     6\n"
              "  Position   B07    B08  (this detector's own)\n");

    // When one file cannot be read, only its error is printed, and no comparison is made.
    const profiles::Comparison bad = profiles::CompareProfileFiles("north.ini", "none.ini");
    EXPECT_EQ(bad.iExitCode, 2);
    EXPECT_EQ(bad.sText, "\"none.ini\" cannot be read: there is no such file\n");
}

// A value with a NUL byte or a line end in it is named in a text that a terminal shows whole.
TEST_F(ProfileFiles, CompareNamesAValueWithControlBytesInPrintableText) {
    // The explicit length of 13 keeps the bytes after the NUL, seven before it and six after. The
    // literal is split so the "0" that follows is not read as part of the \0 escape.
    WriteAll("control.ini", std::string(kHead) + std::string("Vmax=1\0"
                                                             "0\x1b[2J\n",
                                                             13));
    ASSERT_TRUE(profiles::SaveProfile("plain.ini", profiles::ProfileOf(FenceDetector())).bWritten);
    const profiles::Comparison comparison =
        profiles::CompareProfileFiles("control.ini", "plain.ini");
    EXPECT_EQ(comparison.iExitCode, 1);
    // The NUL and ESC bytes must not reach the output; the expected first line shows them as \x00
    // and \x1b.
    EXPECT_EQ(comparison.sText.find('\0'), std::string::npos);
    EXPECT_EQ(comparison.sText.find('\x1b'), std::string::npos);
    EXPECT_TRUE(comparison.sText.starts_with(
        "\"control.ini\": [Settings] Vmax=1\\x000\\x1b[2J is not one of 4, 6, 8, 10: not used\n"))
        << comparison.sText;
    // The bad Vmax is dropped, and control.ini still differs from the plain profile in 11 values.
    EXPECT_NE(comparison.sText.find("\" differ in 11 values"), std::string::npos);
    EXPECT_TRUE(comparison.sText.ends_with("(this detector's own)\n")) << comparison.sText;
}

TEST(ExampleProfiles, ReadWholeAndDifferInTheirSharedSettings) {
    // EXAMPLE_PROFILES is a macro that gives the folder of example profiles.
    const std::string folder = EXAMPLE_PROFILES;
    for (const char* name : {"/North fence.ini", "/North fence, gate zone.ini"}) {
        const profiles::ProfileLoad load = profiles::LoadProfile(folder + name);
        EXPECT_EQ(load.sError, "") << name;
        EXPECT_TRUE(load.reading.ignored.empty()) << name;
    }
    // The two examples each load cleanly, yet their shared settings differ, so the comparison
    // exits with 1.
    EXPECT_EQ(profiles::CompareProfileFiles(folder + "/North fence.ini",
                                            folder + "/North fence, gate zone.ini")
                  .iExitCode,
              1);
}

} // namespace
