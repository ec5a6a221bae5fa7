// detector-sim seen from the tool's side of its line: frames, fields, commands, scenarios,
// port-directory entry.
#include "SimProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <thread>
#include <unistd.h>

namespace {

// Returns one string per line of the file. A missing file gives an empty vector, so the size
// assertions that follow fail instead of reading past the end.
std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Latest word of each kind.
std::map<int, Word> Latest(const std::vector<Word>& words) {
    // insert_or_assign lets each later word replace the earlier one of its kind. The map's size is
    // therefore the number of distinct kinds seen, at most 8.
    std::map<int, Word> latest;
    for (const Word& word : words) {
        latest.insert_or_assign(word.kind, word);
    }
    return latest;
}

TEST(DetectorSim, TelemetryCarriesEveryConfiguredField) {
    SimProcess sim({"--rate",    "100", "--noise",  "0",   "--symbol", "3",  "--number",     "127",
                    "--sig",     "300", "--senspp", "5",   "--sensmp", "6",  "--ctrl-pp-mp", "1",
                    "--dist",    "21",  "--reg",    "1",   "--sensbp", "30", "--vel-min",    "1",
                    "--vel-max", "2",   "--amplif", "3",   "--ref",    "1",  "--dis",        "2",
                    "--dev",     "5",   "--prog",   "6",   "--letter", "3",  "--adr",        "14",
                    "--cs",      "0",   "--pwr",    "777", "--out",    "2",  "--freq",       "1"});
    // Started is checked first so that a failed launch is reported as such, not as a missing line.
    ASSERT_TRUE(sim.Started());
    ASSERT_TRUE(sim.OpenLine());
    int bad = 0;
    const auto words = DecodeFrames(sim.ReadFor(1.2), &bad);
    // Noise is 0, so every candidate sync in the stream should pass.
    EXPECT_EQ(bad, 0);
    auto w = Latest(words);
    // All eight kinds must be present before indexing, because std::map::operator[] would insert a
    // zeroed Word for a missing kind and the field checks would then compare against zeros.
    ASSERT_EQ(w.size(), 8u);
    // Field shifts right by lowBit and masks width bits. Kind 0 carries --symbol in bits 9 to 12
    // and --number in bits 0 to 6, so 127 fills all seven bits.
    EXPECT_EQ(w[0].Field(9, 4), 3);
    EXPECT_EQ(w[0].Field(0, 7), 127);
    EXPECT_EQ(w[1].Field(0, 10), 300);
    // 300 lies above the PL and LL thresholds of steps 5 and 6 and below the HL one of step 30.
    EXPECT_EQ(w[1].Field(10, 3), 0b011);
    EXPECT_EQ(w[2].Field(0, 10), 300);
    EXPECT_EQ(w[2].Field(10, 3), 0); // a resting signal is no alarm
    // Kind 3 holds senspp in bits 8 to 12, sensmp in bits 0 to 4, and ctrl-pp-mp in bit 5.
    EXPECT_EQ(w[3].Field(8, 5), 5);
    EXPECT_EQ(w[3].Field(0, 5), 6);
    EXPECT_EQ(w[3].Field(5, 1), 1);
    // Kind 4 holds dist in bits 0 to 4, reg in bits 5 and 6, and sensbp in bits 8 to 12.
    EXPECT_EQ(w[4].Field(0, 5), 21);
    EXPECT_EQ(w[4].Field(5, 2), 1);
    EXPECT_EQ(w[4].Field(8, 5), 30);
    // Kind 5 holds vel-min in bits 0 and 1, vel-max in bits 2 and 3, amplif in bits 8 and 9, ref
    // in bit 10, and dis in bits 11 and 12.
    EXPECT_EQ(w[5].Field(0, 2), 1);
    EXPECT_EQ(w[5].Field(2, 2), 2);
    EXPECT_EQ(w[5].Field(8, 2), 3);
    EXPECT_EQ(w[5].Field(10, 1), 1);
    EXPECT_EQ(w[5].Field(11, 2), 2);
    // Kind 6 holds dev in bits 0 to 2, prog in bits 3 to 5, letter in bits 6 and 7, adr in bits 8
    // to 11, and cs in bit 12.
    EXPECT_EQ(w[6].Field(0, 3), 5);
    EXPECT_EQ(w[6].Field(3, 3), 6);
    EXPECT_EQ(w[6].Field(6, 2), 3);
    EXPECT_EQ(w[6].Field(8, 4), 14);
    EXPECT_EQ(w[6].Field(12, 1), 0);
    // Kind 7 holds pwr in bits 0 to 9, so 777 fits the 10-bit range. It also holds out in bits 10
    // and 11 and freq in bit 12.
    EXPECT_EQ(w[7].Field(0, 10), 777);
    EXPECT_EQ(w[7].Field(10, 2), 2);
    EXPECT_EQ(w[7].Field(12, 1), 1);
}

// The kind sum the tool keeps: kinds 2..7 add, a kind-7 word reads and clears it.
std::vector<int> KindSumsAtSupplyWords(const std::vector<Word>& words) {
    std::vector<int> sums;
    int sum = 0;
    for (const Word& word : words) {
        // Kinds 0 and 1 add nothing. A stretch holding each of kinds 2 to 7 once sums to
        // 2+3+4+5+6+7 = 27, which is why the tests compare against 26.
        sum += word.kind >= 2 ? word.kind : 0;
        if (word.kind == 7) {
            sums.push_back(sum);
            sum = 0;
        }
    }
    return sums;
}

TEST(DetectorSim, SlowestRateStillCompletesACycleEverySecond) {
    SimProcess sim({"--rate", "14"});
    ASSERT_TRUE(sim.OpenLine());
    const auto words = DecodeFrames(sim.ReadFor(2.2));
    std::set<int> kinds;
    for (const Word& word : words) {
        kinds.insert(word.kind);
    }
    // All eight kinds must show up within 2.2 seconds even at rate 14.
    EXPECT_EQ(kinds.size(), 8u);
    const auto sums = KindSumsAtSupplyWords(words);
    ASSERT_GE(sums.size(), 2u);
    for (std::size_t i = 1; i < sums.size(); ++i) { // the first may start mid-cycle
        // Each stretch that closes at a kind-7 word must reach at least 27, the sum of one full
        // set of kinds 2 to 7.
        EXPECT_GT(sums[i], 26);
    }
}

TEST(DetectorSim, IncompleteCycleNeverReachesTheFullSum) {
    SimProcess sim({"--rate", "400", "--incomplete-cycle"});
    ASSERT_TRUE(sim.OpenLine());
    const auto sums = KindSumsAtSupplyWords(DecodeFrames(sim.ReadFor(0.5)));
    ASSERT_FALSE(sums.empty());
    for (int sum : sums) {
        // With --incomplete-cycle, no stretch between kind-7 words may reach the full-cycle sum of
        // 27.
        EXPECT_LE(sum, 26);
    }
}

struct FormCase {
    const char* name;
    // The value passed to --cs, which selects the command form the simulator expects.
    const char* cs;
    std::vector<std::vector<std::uint8_t>> commands; // as the tool puts them on the wire
};

// Lets gtest print the case by its name instead of dumping its bytes.
void PrintTo(const FormCase& c, std::ostream* os) {
    *os << c.name;
}

class CommandForms : public testing::TestWithParam<FormCase> {};

// Each command sets fields that differ from the defaults; the log names what was taken.
TEST_P(CommandForms, CommandsChangeTheReportedFields) {
    const FormCase& c = GetParam();
    // senspp starts at 8, so command 0's value of 10 is a visible change.
    SimProcess sim({"--rate", "400", "--cs", c.cs, "--senspp", "8"});
    ASSERT_TRUE(sim.OpenLine());
    for (const auto& bytes : c.commands) {
        // Commands are written in order, and the log checks below expect them back in that same
        // order.
        sim.Write(bytes);
    }
    // Command 0: adr 5, ctrl_pp_mp 1, senspp 10, calibration on.
    EXPECT_TRUE(sim.WaitForWord(
        3, [](const Word& w) { return w.Field(8, 5) == 10 && w.Field(5, 1) == 1; }, 1));
    // Calibration being on shows as state 2 in the kind-2 word.
    EXPECT_TRUE(sim.WaitForWord(
        2, [](const Word& w) { return w.Field(10, 3) == 2; }, 2));
    // Command 1: sensmp 7, sensbp 20, letter 2; with command 0, adr 5.
    EXPECT_TRUE(sim.WaitForWord(
        6, [](const Word& w) { return w.Field(6, 2) == 2 && w.Field(8, 4) == 5; }, 1));
    EXPECT_TRUE(sim.WaitForWord(
        3, [](const Word& w) { return w.Field(0, 5) == 7; }, 1));
    EXPECT_TRUE(sim.WaitForWord(
        4, [](const Word& w) { return w.Field(8, 5) == 20; }, 1));
    // Command 2: vel_min 2, vel_max 1, dist 17, reg 0.
    EXPECT_TRUE(sim.WaitForWord(
        4, [](const Word& w) { return w.Field(0, 5) == 17 && w.Field(5, 2) == 0; }, 1));
    EXPECT_TRUE(sim.WaitForWord(
        5, [](const Word& w) { return w.Field(0, 2) == 2 && w.Field(2, 2) == 1; }, 1));
    // Command 3: position C42.
    EXPECT_TRUE(sim.WaitForWord(
        0, [](const Word& w) { return w.Field(9, 4) == 2 && w.Field(0, 7) == 42; }, 1));

    // Only commands the simulator took are logged, one line each, in arrival order.
    const auto lines = ReadLines(sim.CommandLogPath());
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find("o_code:0 o_adr:5 o_ctrl_pp_mp:1 o_senspp:10 o_state:1"),
              std::string::npos);
    EXPECT_NE(lines[1].find("o_code:1 o_sensmp:7 o_sensbp:20 o_letter:2"), std::string::npos);
    EXPECT_NE(lines[2].find("o_code:2 o_vel_min:2 o_vel_max:1 o_dist:17 o_reg:0"),
              std::string::npos);
    EXPECT_NE(lines[3].find("o_code:3 o_symbol:2/C o_number:42"), std::string::npos);
}

// Both forms carry the same four commands. With --cs 0, each two-byte command is sent twice. With
// --cs 1, each command is two bytes followed by a check byte.
INSTANTIATE_TEST_SUITE_P(
    Wire, CommandForms,
    testing::Values(
        FormCase{"TwoByteFormTwice",
                 "0",
                 {{0x15, 0xAA, 0x15, 0xAA},
                  {0x27, 0xD4, 0x27, 0xD4},
                  {0x46, 0x91, 0x46, 0x91},
                  {0x64, 0xAA, 0x64, 0xAA}}},
        FormCase{"ThreeByteFormWithCheck",
                 "1",
                 {{0x15, 0xAA, 0xBF}, {0x27, 0xD4, 0xFB}, {0x46, 0x91, 0xD7}, {0x64, 0xAA, 0x8E}}}),
    [](const testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });

TEST(DetectorSim, IgnoresBadCheckBytesWrongFormsAndRefusedPositions) {
    SimProcess sim(
        {"--rate", "400", "--cs", "1", "--refuse-position", "--number", "9", "--senspp", "8"});
    ASSERT_TRUE(sim.OpenLine());
    sim.Write({0x15, 0xAA, 0xBE});       // bad check byte
    sim.Write({0x15, 0xAA, 0x15, 0xAA}); // the 2-byte form, to a detector that wants the check
    sim.Write({0x64, 0xAA, 0x8E});       // a good position command it refuses
    // Read long enough for every kind to appear, so the map holds a word of each kind to compare.
    auto w = Latest(DecodeFrames(sim.ReadFor(0.6)));
    EXPECT_EQ(w[3].Field(8, 5), 8);  // senspp unchanged
    EXPECT_EQ(w[6].Field(8, 4), 1);  // adr unchanged
    EXPECT_EQ(w[0].Field(0, 7), 9);  // position unchanged
    EXPECT_EQ(w[2].Field(10, 3), 0); // nothing changed, so no Settings Change either
    const auto lines = ReadLines(sim.CommandLogPath());
    // The wrong check byte and the wrong form leave no log line. The refused position command is
    // logged but marked refused.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("o_number:42 refused"), std::string::npos);
}

// The states of the kind-2 words in the order they changed.
std::vector<int> StateChanges(const std::vector<Word>& words) {
    std::vector<int> states;
    for (const Word& word : words) {
        // A state value is recorded only when it differs from the last one kept. For example,
        // states 0,0,4,4,2 give {0,4,2}.
        if (word.kind == 2 && (states.empty() || states.back() != word.Field(10, 3))) {
            states.push_back(word.Field(10, 3));
        }
    }
    return states;
}

TEST(DetectorSim, CalibrationIsEnteredAndLeftThroughASettingsChange) {
    SimProcess sim({"--rate", "400", "--cs", "1"});
    ASSERT_TRUE(sim.OpenLine());
    // Drains early telemetry so that the first command lands on a line that is already flowing.
    sim.ReadFor(0.1);
    std::vector<std::uint8_t> bytes;
    // Appends every read to one buffer, so a frame split across two reads is decoded whole.
    auto keep = [&bytes](const std::vector<std::uint8_t>& more) {
        bytes.insert(bytes.end(), more.begin(), more.end());
    };
    // Sent three times, as the tool repeats it: the repeats change nothing further.
    const std::vector<std::uint8_t> enter = {0x01, 0xA8, 0xA9};
    for (int i = 0; i < 3; ++i) {
        sim.Write(enter);
        keep(sim.ReadFor(0.05));
    }
    keep(sim.ReadFor(0.5));
    // The second command, after which the state must pass through 4 again before returning to 0.
    sim.Write({0x01, 0x88, 0x89});
    keep(sim.ReadFor(0.6));
    auto states = StateChanges(DecodeFrames(bytes));
    if (!states.empty() && states.front() == 0) {
        states.erase(states.begin()); // a state word sent before the first command arrived
    }
    // The three repeats of the entry command must yield only one 4 then 2 step, not three.
    EXPECT_EQ(states, (std::vector<int>{4, 2, 4, 0}));
}

TEST(DetectorSim, WalkTestCrossesEachThresholdAndRaisesAnAlarm) {
    // Thresholds of steps 8, 12 and 16 lie at 324 (PL), 436 (LL) and 548 (HL).
    SimProcess sim({"--rate", "1000", "--noise", "0", "--senspp", "8", "--sensmp", "12", "--sensbp",
                    "16", "--event", "0.2 walk 1.0 1000"});
    ASSERT_TRUE(sim.OpenLine());
    const auto words = DecodeFrames(sim.ReadFor(1.5));
    std::set<int> flagSets;
    for (const Word& word : words) {
        if (word.kind == 1) {
            const int sig = word.Field(0, 10);
            const int flags = word.Field(10, 3);
            // Bit 0 is sig > 324, bit 1 is sig > 436, and bit 2 is sig > 548. For example, sig 500
            // gives 0b011. With noise 0, the flags must match the signal exactly in every word.
            EXPECT_EQ(flags, (sig > 324) | (sig > 436) << 1 | (sig > 548) << 2) << sig;
            flagSets.insert(flags);
        }
    }
    // The walk peaks at 1000, above all three thresholds, so the rising and falling signal passes
    // through each nested flag set.
    EXPECT_EQ(flagSets, (std::set<int>{0b000, 0b001, 0b011, 0b111}));
    // The kind-2 state leaves 0 for 1 during the walk and returns to 0 afterwards.
    EXPECT_EQ(StateChanges(words), (std::vector<int>{0, 1, 0}));
}

struct StateCase {
    const char* name;
    const char* event;
    // The kind whose bit field, given by lowBit and width, must equal expected once the event is
    // active.
    int kind;
    int lowBit;
    int width;
    int expected;
};

// Cases are printed by their event text.
void PrintTo(const StateCase& c, std::ostream* os) {
    *os << c.event;
}

class ScenarioStates : public testing::TestWithParam<StateCase> {};

TEST_P(ScenarioStates, EventShowsInTelemetry) {
    const StateCase& c = GetParam();
    SimProcess sim({"--rate", "400", "--event", c.event});
    ASSERT_TRUE(sim.OpenLine());
    auto w = Latest(DecodeFrames(sim.ReadFor(0.3)));
    // count checks that the kind arrived before w[] is indexed, because indexing would otherwise
    // insert a zeroed Word.
    ASSERT_TRUE(w.count(c.kind));
    EXPECT_EQ(w[c.kind].Field(c.lowBit, c.width), c.expected);
}

// A malfunction shows as state 3 in the kind-2 word. A dis event with level n shows as n in bits
// 11 and 12 of kind 5.
INSTANTIATE_TEST_SUITE_P(Events, ScenarioStates,
                         testing::Values(StateCase{"Malfunction", "0 malfunction 5", 2, 10, 3, 3},
                                         StateCase{"Dis1", "0 dis 5 1", 5, 11, 2, 1},
                                         StateCase{"Dis2", "0 dis 5 2", 5, 11, 2, 2},
                                         StateCase{"Dis3", "0 dis 5 3", 5, 11, 2, 3}),
                         [](const testing::TestParamInfo<StateCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(DetectorSim, PresetsSetTheRegulation) {
    SimProcess sim({"--rate", "400", "--preset", "special2"});
    ASSERT_TRUE(sim.OpenLine());
    auto w = Latest(DecodeFrames(sim.ReadFor(0.2)));
    // The special2 preset must set reg to 1 in kind 4 and ctrl-pp-mp to 1 in kind 3.
    EXPECT_EQ(w[4].Field(5, 2), 1);
    EXPECT_EQ(w[3].Field(5, 1), 1);
}

TEST(DetectorSim, SilenceStopsTheLineForItsDuration) {
    SimProcess sim({"--rate", "400", "--event", "0.3 silence 0.7"});
    ASSERT_TRUE(sim.OpenLine());
    // The silence runs from 0.3 to 1.0. The reads cover roughly 0 to 0.45 (some data), 0.45 to
    // 0.85 (none), and 0.85 to 1.35 (data again).
    EXPECT_FALSE(sim.ReadFor(0.45).empty());
    EXPECT_TRUE(sim.ReadFor(0.4).empty());
    EXPECT_FALSE(sim.ReadFor(0.5).empty());
}

TEST(DetectorSim, NoiseAndCorruptFramesLeaveGoodFramesFindable) {
    SimProcess sim({"--rate", "400", "--event", "0 noise 5", "--event", "0 corrupt 5"});
    ASSERT_TRUE(sim.OpenLine());
    int bad = 0;
    auto words = DecodeFrames(sim.ReadFor(0.5), &bad);
    // Noise and corruption must produce rejected candidates, yet all eight kinds still come
    // through.
    EXPECT_GT(bad, 10);
    auto w = Latest(words);
    EXPECT_EQ(w.size(), 8u);
    EXPECT_EQ(w[6].Field(8, 4), 1); // the frames that pass carry the real fields
    // 620 is the default pwr, and adr 1 is the default address.
    EXPECT_EQ(w[7].Field(0, 10), 620);
}

// Every frame that passes carries the detector's own fields: the defaults here.
void ExpectOnlyTheDetectorsWords(const std::vector<Word>& words) {
    // Default payloads, packed by the field layout. Kind 3 is senspp 10 and sensmp 10. Kind 4 is
    // sensbp 10, reg 2 and dist 10. Kind 6 is cs 1, adr 1, prog 3 and dev 1. Kind 0 is number 1
    // with symbol 0. Kinds 1, 2 and 5 are not compared.
    const std::map<int, int> payloads = {{0, 1},
                                         {3, 10 << 8 | 10},
                                         {4, 10 << 8 | 2 << 5 | 10},
                                         {6, 1 << 12 | 1 << 8 | 3 << 3 | 1},
                                         {7, 620}};
    for (const Word& word : words) {
        if (payloads.count(word.kind)) {
            EXPECT_EQ(word.payload, payloads.at(word.kind)) << "kind " << word.kind;
        }
    }
}

TEST(DetectorSim, CutFramesLoseTheirLastBytesAndTheRestPass) {
    SimProcess sim({"--rate", "400", "--event", "0 cut 5"});
    ASSERT_TRUE(sim.OpenLine());
    int bad = 0;
    const auto bytes = sim.ReadFor(0.5);
    const auto words = DecodeFrames(bytes, &bad);
    EXPECT_GT(bad, 10);
    // Every third frame is one to three bytes short.
    const double frames = static_cast<double>(words.size()) * 3 / 2;
    // Each cut frame loses 1 to 3 bytes, so a third of the frames loses between frames/3 and
    // frames bytes. With 450 frames, the stream length must fall between 1350 and 1650 bytes.
    EXPECT_LT(static_cast<double>(bytes.size()), frames * 4 - frames / 3);
    EXPECT_GT(static_cast<double>(bytes.size()), frames * 4 - frames);
    EXPECT_EQ(Latest(words).size(), 8u);
    ExpectOnlyTheDetectorsWords(words);
}

TEST(DetectorSim, FloodFillsTheLineBetweenTheFrames) {
    SimProcess sim({"--rate", "200", "--event", "0 flood 5"});
    ASSERT_TRUE(sim.OpenLine());
    // The first 0.2 seconds are dropped so that the measured second is fully inside the flood.
    sim.ReadFor(0.2);
    int bad = 0;
    const auto bytes = sim.ReadFor(1.0);
    const auto words = DecodeFrames(bytes, &bad);
    // 57,600 baud carry 5,760 bytes a second; the frames take 800 of them.
    EXPECT_GT(bytes.size(), 5000u);
    EXPECT_LT(bytes.size(), 6500u);
    EXPECT_GT(bad, 5);
    // Rate 200 sends 200 frames a second, which is the 800 bytes above. More than 170 must still
    // be found among the filler.
    EXPECT_GT(words.size(), 170u);
    ExpectOnlyTheDetectorsWords(words);
}

TEST(DetectorSim, ReplugTakesTheLineAwayAndPublishesANewOneUnderTheSameName) {
    SimProcess sim({"--rate", "400", "--cs", "1", "--event", "0.4 replug 0.8"});
    const auto begun = std::chrono::steady_clock::now();
    // Sleeps until a fixed offset from the start rather than for a span, so each check lands at a
    // set point of the 0.4 to 1.2 replug window however long the earlier steps took.
    auto at = [begun](double seconds) {
        std::this_thread::sleep_until(begun + std::chrono::duration<double>(seconds));
    };
    ASSERT_TRUE(sim.OpenLine());
    // Command 0 (adr 5) is sent before the replug to show that the setting survives it.
    sim.Write({0x15, 0xAA, 0xBF});
    EXPECT_TRUE(sim.WaitForWord(
        6, [](const Word& w) { return w.Field(8, 4) == 5; }, 0.3));
    at(0.5);
    // Pulled out: the open line hangs up and the entry cannot be opened again.
    EXPECT_TRUE(sim.ReadFor(0.2).empty());
    // symlink_status does not follow the link, so even a dangling entry would still count as
    // existing here.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(sim.EntryPath())));
    EXPECT_FALSE(sim.OpenLine());
    at(1.4);
    ASSERT_TRUE(sim.OpenLine());
    // The adr 5 set before the replug is still reported on the new line.
    EXPECT_TRUE(sim.WaitForWord(
        6, [](const Word& w) { return w.Field(8, 4) == 5; }, 0.5));
    sim.Write({0x27, 0xD4, 0xFB});
    EXPECT_TRUE(sim.WaitForWord(
        6, [](const Word& w) { return w.Field(6, 2) == 2; }, 1));
    const auto lines = ReadLines(sim.CommandLogPath());
    // The log spans both lines: command 0 before the replug and command 1 after it.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find("o_code:1 o_sensmp:7 o_sensbp:20 o_letter:2"), std::string::npos);
    sim.Signal(SIGTERM);
    // SIGTERM must give exit status 0 and remove the entry.
    EXPECT_EQ(sim.Wait(2), 0);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(sim.EntryPath())));
}

TEST(DetectorSim, KeepsWorkingAcrossTheToolsClosesAndReopens) {
    SimProcess sim({"--rate", "400", "--cs", "1"});
    ASSERT_TRUE(sim.OpenLine());
    // Frames must be flowing before the line is closed.
    EXPECT_FALSE(DecodeFrames(sim.ReadFor(0.1)).empty());
    sim.CloseLine();
    usleep(300'000); // nobody reads meanwhile
    ASSERT_TRUE(sim.OpenLine());
    // What queued up unread is bounded, not a backlog of old telemetry.
    EXPECT_LT(sim.ReadFor(0.02).size(), 2048u);
    sim.Write({0x15, 0xAA, 0xBF});
    // Commands still take effect after the close and reopen.
    EXPECT_TRUE(sim.WaitForWord(
        6, [](const Word& w) { return w.Field(8, 4) == 5; }, 1));
}

TEST(DetectorSim, TakesTheLowestFreeNumberFrom200AndRemovesItsEntryOnSigterm) {
    SimProcess first({"--rate", "100"});
    ASSERT_TRUE(first.Started());
    // rfind with position 0 is a prefix test. The first line names the entry and the pts device
    // behind it.
    EXPECT_EQ(first.FirstLine().rfind("COM200 /dev/pts/", 0), 0u) << first.FirstLine();
    EXPECT_TRUE(std::filesystem::is_symlink(first.EntryPath()));
    // An entry in another letter case takes its number too.
    std::filesystem::create_symlink("/dev/null", first.PortsDir() + "/COM201");
    SimProcess second({"--rate", "100"}, first.PortsDir());
    EXPECT_EQ(second.FirstLine().rfind("COM202 ", 0), 0u) << second.FirstLine();

    first.Signal(SIGTERM);
    EXPECT_EQ(first.Wait(2), 0);
    // SIGTERM removes only this process's own entry, and the second process's entry stays.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(first.EntryPath())));
    EXPECT_TRUE(std::filesystem::is_symlink(second.EntryPath()));
}

TEST(DetectorSim, ChosenNumberAndExitAfterDurationRemoveTheEntry) {
    // --port fixes the number, and --duration 0.3 makes the process exit on its own.
    SimProcess sim({"--port", "7", "--duration", "0.3"});
    EXPECT_EQ(sim.FirstLine().rfind("COM7 ", 0), 0u) << sim.FirstLine();
    EXPECT_EQ(sim.Wait(2), 0);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(sim.EntryPath())));
}

TEST(DetectorSim, TakenNumberAndBadOptionsFail) {
    SimProcess first({"--port", "9"});
    SimProcess taken({"--port", "9"}, first.PortsDir());
    EXPECT_FALSE(taken.Started());
    // Exit status 1 when the chosen number is already taken.
    EXPECT_EQ(taken.Wait(2), 1);
    SimProcess bad({"--adr", "16"});
    // Exit status 2 for a bad option. adr is a 4-bit field (bits 8 to 11), so 16 does not fit.
    EXPECT_EQ(bad.Wait(2), 2);
}

} // namespace

namespace {

TEST(DetectorSim, PlaysAScriptFileAndRejectsABadOne) {
    const std::string dir = testing::TempDir();
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the simulator reads it. Comment lines and blank lines are accepted.
    std::ofstream(dir + "/good.script") << "# faulty from the start\n\n0 malfunction 5\n";
    std::ofstream(dir + "/bad.script") << "0 malfunction 5\n1 explode 2\n";
    SimProcess sim({"--rate", "400", "--script", dir + "/good.script"});
    ASSERT_TRUE(sim.OpenLine());
    auto w = Latest(DecodeFrames(sim.ReadFor(0.2)));
    EXPECT_EQ(w[2].Field(10, 3), 3);
    // One unknown event name rejects the whole script, with exit status 2 and no start.
    SimProcess bad({"--script", dir + "/bad.script"});
    EXPECT_FALSE(bad.Started());
    EXPECT_EQ(bad.Wait(2), 2);
}

TEST(DetectorSim, AScriptIsReadOnlyFromARegularFile) {
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        {testing::TempDir(), "it is a directory, not a regular file"},
        {"/dev/zero", "it is a character device, not a regular file"},
        {testing::TempDir() + "detector-sim-absent.script", "No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        SimProcess sim({"--script", c.path});
        EXPECT_FALSE(sim.Started());
        EXPECT_EQ(sim.Wait(2), 2);
        // The stderr text must be exactly this, naming the path and the reason.
        EXPECT_EQ(sim.ErrorOutput(), "cannot read script " + c.path + ": " + c.reason + "\n");
    }
}

TEST(DetectorSim, EventLogSaysWhenEachScriptedEventStarted) {
    const std::string path = testing::TempDir() + "/events.log";
    SimProcess sim({"--rate", "400", "--event-log", path, "--event", "0.3 silence 0.2", "--event",
                    "0.1 walk 0.5 900"});
    ASSERT_TRUE(sim.OpenLine());
    sim.ReadFor(0.6);
    const auto lines = ReadLines(path);
    ASSERT_EQ(lines.size(), 2u);
    // Stamped at the simulator's first tick at or after the start: never early, in order.
    EXPECT_EQ(lines[0].substr(lines[0].find(' ')), " walk 0.5 900");
    EXPECT_EQ(lines[1].substr(lines[1].find(' ')), " silence 0.2 -1");
    const double walk = std::stod(lines[0]);
    const double silence = std::stod(lines[1]);
    EXPECT_GE(walk, 0.1);
    EXPECT_GE(silence, 0.3);
    // Log order follows start time, so walk (0.1) comes before silence (0.3) even though it is
    // given later on the command line.
    EXPECT_LT(walk, silence);
}

} // namespace

namespace {

// A pty pair stands in for the two ends of a null-modem cable.
TEST(DetectorSim, DrivesAnExistingDeviceWithoutPublishingAnEntry) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    fcntl(master, F_SETFD, FD_CLOEXEC); // the simulator must not hold our end too
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    // The pts end is handed to the simulator as its device, while the test reads the master end.
    const std::string device = ptsname(master);
    SimProcess sim({"--rate", "400", "--device", device});
    // "none" in place of an entry name means nothing was published.
    EXPECT_EQ(sim.FirstLine(), "none " + device);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(sim.PortsDir()),
                            std::filesystem::directory_iterator()),
              1); // only the command log
    std::vector<std::uint8_t> bytes;
    // About 0.4 seconds of reads, 10 ms apart. The master is non-blocking, so an empty read
    // returns -1 and is skipped.
    for (int i = 0; i < 40; ++i) {
        std::uint8_t buffer[1024];
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n > 0) {
            bytes.insert(bytes.end(), buffer, buffer + n);
        }
        usleep(10'000);
    }
    EXPECT_EQ(Latest(DecodeFrames(bytes)).size(), 8u);
    close(master); // the cable is pulled: the simulator gives up instead of spinning
    // Losing the device gives exit status 1.
    EXPECT_EQ(sim.Wait(2), 1);
}

} // namespace
