// Telemetry rules, identification, supervision branches and error reporting of the link cycle.
#include "LinkTestSupport.h"

#include <algorithm>
#include <limits>

using namespace linktest;
using detlink::EDevDetect;
using detlink::EDevNone;
using detlink::EDevPause;
using detlink::EDevRefresh;
using detlink::EDevWork;

class LinkCycleTest : public LinkFixture {
protected:
    int Count(const std::string& call) const {
        return static_cast<int>(std::count(observer.calls.begin(), observer.calls.end(), call));
    }
    // An identified detector whose signal has moved the link to Work.
    void Working() {
        OpenPort();
        FullCycle();
        Tick(Word(1, 5));
        ASSERT_EQ(link.eDeviceState, EDevWork);
    }
    // Silence until the link pauses.
    void Pause() {
        // 2.6 s passes the 2.5 s silence limit, so a single timer cycle gives the pause.
        clock.AdvanceSeconds(2.6);
        link.TimerTimer();
        ASSERT_EQ(link.eDeviceState, EDevPause);
    }
};

TEST_F(LinkCycleTest, FullCycleIdentifiesStoresPortAndSignalMovesToWork) {
    // Identification stores the opened port 3, asks for a resync and clears the kind sum; a second
    // full cycle on the identified link gives EDevRefresh without identifying again.
    OpenPort(3);
    FullCycle();
    EXPECT_EQ(link.eDeviceState, EDevDetect);
    EXPECT_EQ(Count("IdentifyDetector"), 1);
    EXPECT_EQ(observer.storedPorts, std::vector<int>{3});
    EXPECT_TRUE(events.bAlarmResync);
    EXPECT_EQ(link.iKindSum, 0);
    Tick(Word(1, 10));
    EXPECT_EQ(link.eDeviceState, EDevWork);
    FullCycle();
    EXPECT_EQ(link.eDeviceState, EDevRefresh);
    EXPECT_EQ(Count("IdentifyDetector"), 1);
    Tick(Word(1, 10));
    EXPECT_EQ(link.eDeviceState, EDevWork);
}

TEST_F(LinkCycleTest, ShortRunSumming25IdentifiesNothingAndClearsSum) {
    OpenPort();
    // Kinds 3 to 7 add up to 3+4+5+6+7 = 25, a short run; the kind-7 word still ends it and clears
    // the sum.
    for (int kind = 3; kind < 8; ++kind) {
        Tick(Word(kind, 1));
    }
    EXPECT_EQ(link.eDeviceState, EDevNone);
    EXPECT_EQ(link.iKindSum, 0);
    EXPECT_EQ(Count("IdentifyDetector"), 0);
}

TEST_F(LinkCycleTest, DaysWithoutSupplyWordNeitherOverflowTheSumNorStopIdentification) {
    // The sum that some days of kinds 2..6 with no kind 7 between build up at the line's
    // 1,440 frames a second, then the supply word that ends the run.
    OpenPort();
    for (int kind = 2; kind < 7; ++kind) {
        Tick(Word(kind, 1));
    }
    // INT_MAX - 4 plus the kind-6 word would pass INT_MAX if summed plainly; the expected
    // EDevDetect and zero sum show it neither wraps nor blocks identification.
    link.iKindSum = std::numeric_limits<int>::max() - 4;
    Tick(Word(6, 1));
    Tick(Word(7, 1));
    EXPECT_EQ(link.eDeviceState, EDevDetect);
    EXPECT_EQ(link.iKindSum, 0);
}

TEST_F(LinkCycleTest, KindRulesCallTheirViewsInOrder) {
    OpenPort();
    // Cleared first so only these eight words' calls are compared; the expected list holds ten
    // calls, so some words reach more than one view, and the order is part of the rule.
    observer.calls.clear();
    for (int kind = 0; kind < 8; ++kind) {
        link.ApplyTelemetry(Word(kind, 1));
    }
    const std::vector<std::string> expected{
        "ShowPosition", "OnSignalWord",    "OnStateWord",  "PlaceSetupMarkers", "ShowSetup",
        "ShowSpeed",    "ShowSignalLevel", "ShowIdentity", "IdentifyDetector",  "ShowSupply"};
    EXPECT_EQ(observer.calls, expected);
}

TEST_F(LinkCycleTest, StateChangeToCalibrationSwitchesPageAndSnapshotsOnce) {
    OpenPort();
    pictures.recording = true;
    // The same state arrives twice; only the change switches the page, takes a picture and counts.
    // State 4 then records a Settings Change.
    link.ApplyTelemetry(Word(2, 2 << 10));
    link.ApplyTelemetry(Word(2, 2 << 10));
    EXPECT_EQ(Count("ShowCalibrationPage"), 1);
    EXPECT_EQ(pictures.labels, std::vector<std::string>{"Calibration"});
    EXPECT_EQ(events.iCalibrationCount, 1);
    link.ApplyTelemetry(Word(2, 4 << 10));
    EXPECT_EQ(pictures.labels.back(), "Settings Change");
    EXPECT_EQ(events.iSettingsChangeCount, 1);
}

TEST_F(LinkCycleTest, ResyncAfterIdentificationSnapshotsNextStateWordOnlyWhenSaveChecked) {
    OpenPort();
    FullCycle();
    // The first state word after identification answers the resync request and clears it; with
    // recording off no picture is taken, and setting both again makes the next state word take
    // one.
    link.ApplyTelemetry(Word(2, 0));
    EXPECT_FALSE(events.bAlarmResync);
    EXPECT_TRUE(pictures.labels.empty());
    events.bAlarmResync = true;
    pictures.recording = true;
    link.ApplyTelemetry(Word(2, 0));
    EXPECT_EQ(pictures.labels, std::vector<std::string>{"Calibration"});
}

TEST_F(LinkCycleTest, SilenceGivesPauseAfter2500msThenLost3500msLater) {
    EnableLog();
    Working();
    pictures.recording = true;
    const std::size_t before = LogTexts().size();
    // 2.49 s is below the limit and 2.52 s above it; the logged period is Now minus PacketTime,
    // 07:35.720 - 07:33.200 = 00:02.520.
    clock.AdvanceSeconds(2.49);
    link.TimerTimer();
    EXPECT_EQ(link.eDeviceState, EDevWork);
    clock.AdvanceSeconds(0.03);
    link.TimerTimer();
    EXPECT_EQ(link.eDeviceState, EDevPause);
    EXPECT_EQ(link.Status.w2.state, 7);
    EXPECT_EQ(Count("ShowPauseState"), 1);
    EXPECT_EQ(events.iPauseCount, 1);
    auto lines = LogTexts();
    ASSERT_EQ(lines.size(), before + 2);
    EXPECT_EQ(lines[before],
              "Pause!!! void TfmMain::Recv()|if(dblPeriod>1./24/60/60*2.5 && eDeviceState >= "
              "EDevWork && eDeviceState < EDevPause)");
    EXPECT_EQ(lines[before + 1],
              "Now()=07:35.720 PacketTime=07:33.200 period=00:02.520 const=00:02.500");

    // The loss limit counts from the pause's time, now PacketTime: 3.49 s keeps EDevPause, 3.51 s
    // (07:39.230 - 07:35.720) gives EDevNone.
    clock.AdvanceSeconds(3.49);
    link.TimerTimer();
    EXPECT_EQ(link.eDeviceState, EDevPause);
    clock.AdvanceSeconds(0.02);
    link.TimerTimer();
    EXPECT_EQ(link.eDeviceState, EDevNone);
    lines = LogTexts();
    ASSERT_EQ(lines.size(), before + 4);
    EXPECT_EQ(
        lines[before + 2],
        "Lost!!! void TfmMain::Recv()|if(dblPeriod>1./24/60/60*3.5 && eDeviceState >= EDevPause)");
    EXPECT_EQ(lines[before + 3],
              "Now()=07:39.230 PacketTime=07:35.720 period=00:03.510 const=00:03.500");
    EXPECT_EQ(pictures.labels, (std::vector<std::string>{"Pause", "Disconnection"}));
    EXPECT_EQ(events.iDisconnectionCount, 1);
    EXPECT_EQ(link.Status.w2.state, 6);
    EXPECT_EQ(link.Status.w0.number, 127);
}

TEST_F(LinkCycleTest, SupervisionMeasuresSteadyTimeNotWallTime) {
    Working();
    // Only the wall clock jumps an hour; the steady time since the signal word is unchanged, so
    // the link stays in EDevWork.
    clock.SetWall(clock.Now() + 3600 * catalogue::kOneSecond);
    link.TimerTimer();
    EXPECT_EQ(link.eDeviceState, EDevWork);
}

TEST_F(LinkCycleTest, GoodFrameDuringPauseResumesWorkAndAsksForResync) {
    Working();
    Pause();
    events.bAlarmResync = false; // the identification's request has been answered
    pictures.recording = true;
    // Any good frame while paused, kind 3 here, brings back EDevWork and raises the resync request
    // again.
    Tick(Word(3, 1));
    EXPECT_EQ(link.eDeviceState, EDevWork);
    EXPECT_TRUE(events.bAlarmResync);
}

TEST_F(LinkCycleTest, HungOnlyWhenNoCycleRanBetween2500msAnd12s) {
    EnableLog();
    OpenPort();
    FullCycle();
    ASSERT_EQ(link.eDeviceState, EDevDetect);
    // One timer cycle after 12.1 s of nothing: the identified link goes from EDevDetect to
    // EDevNone by the 12 s rule, logged as the last two lines.
    clock.AdvanceSeconds(12.1);
    link.TimerTimer();
    EXPECT_EQ(link.eDeviceState, EDevNone);
    EXPECT_EQ(
        LogTexts()[LogTexts().size() - 2],
        "Hung!!! void TfmMain::Recv()|if(dblPeriod>1./24/60/60*12 && eDeviceState == EDevDetect)");
    EXPECT_EQ(LogTexts().back().substr(LogTexts().back().size() - 15), "const=00:12.000");
}

TEST_F(LinkCycleTest, NoDetectorReopensPortEvery1200msButFramesHoldItOff) {
    OpenPort();
    const int opens = port.openCount;
    // A frame at 1.0 s; at 2.0 s only 1.0 s has passed since it, at 2.3 s it is 1.3 s, past 1.2 s,
    // so port 1 is reopened once and the status reset.
    clock.AdvanceSeconds(1.0);
    Tick(Word(1, 1));
    clock.AdvanceSeconds(1.0);
    link.TimerTimer();
    EXPECT_EQ(port.openCount, opens);
    clock.AdvanceSeconds(0.3);
    link.TimerTimer();
    EXPECT_EQ(port.openCount, opens + 1);
    EXPECT_EQ(port.lastOpened, 1);
    EXPECT_EQ(Count("ResetStatus"), 1);
}

TEST_F(LinkCycleTest, ErrorsInsideACycleAreReportedAndTheCycleCarriesOn) {
    OpenPort();
    // Each cycle hands the read fault's message to the observer and returns; once reads work again
    // a signal word of 9 is applied.
    port.throwOnRead = true;
    link.TimerTimer();
    link.TimerTimer();
    EXPECT_EQ(observer.errors, (std::vector<std::string>{"port fault", "port fault"}));
    port.throwOnRead = false;
    Tick(Word(1, 9));
    EXPECT_EQ(link.Status.w1.sig, 9);
}

TEST_F(LinkCycleTest, SilentLinkNeverSendsArmedCommands) {
    OpenPort();
    link.QueueCommand0(1, 2, 0, 0);
    // Ten half-second cycles, 5 s, with no frame: the link is never identified and the armed
    // command never leaves.
    for (int i = 0; i < 10; ++i) {
        clock.AdvanceSeconds(0.5);
        link.TimerTimer();
    }
    EXPECT_TRUE(port.writes.empty());
}

// Steady cycles without a signal frame keep the link in Detect; the pause rule still
// catches it 2.5 s after the last good frame, long before the 12 s guard.
TEST_F(LinkCycleTest, DetectGoesToPauseAfter2500msOfSilenceWhileCyclesRun) {
    OpenPort();
    FullCycle();
    ASSERT_EQ(link.eDeviceState, EDevDetect);
    // 24 steps of 0.1 s reach 2.4 s, below the 2.5 s limit; 0.11 s more makes 2.51 s and the
    // pause, with no ResetStatus call on the way.
    for (int step = 0; step < 24; ++step) {
        clock.AdvanceSeconds(0.1);
        link.TimerTimer();
    }
    EXPECT_EQ(link.eDeviceState, EDevDetect);
    clock.AdvanceSeconds(0.11);
    link.TimerTimer();
    EXPECT_EQ(link.eDeviceState, EDevPause);
    EXPECT_EQ(Count("ResetStatus"), 0);
}

TEST_F(LinkCycleTest, PauseAndLostWithoutSaveTakeNoPictureAndCountNothing) {
    Working();
    Pause();
    // 3.6 s after the pause passes the 3.5 s loss limit; with recording off neither step leaves a
    // picture or counts an event.
    clock.AdvanceSeconds(3.6);
    link.TimerTimer();
    ASSERT_EQ(link.eDeviceState, EDevNone);
    EXPECT_TRUE(pictures.labels.empty());
    EXPECT_EQ(events.iPauseCount + events.iDisconnectionCount, 0);
}

// A detector that falls silent mid-cycle and comes back: the kinds counted before the loss and
// the identity and supply words after it complete the sum, but the record then holds the reset's
// zeros for the thresholds, zone and speeds. Nothing is identified and nothing sent until every
// word has come again; then the detector's own words are what a command is made of.
class LinkReturnTest : public LinkCycleTest {
protected:
    // PL step 12, Auto at zone index 10, speeds 1 and 2, address 5, Unit ID 2.
    static detlink::TelemetryWord Reported(int kind) {
        static const std::vector<detlink::TelemetryWord> words{Word(0, (2 << 9) | 7),
                                                               Word(1, 300),
                                                               Word(2, 0),
                                                               Word(3, (12 << 8) | 12),
                                                               Word(4, (12 << 8) | (2 << 5) | 10),
                                                               Word(5, (2 << 2) | 1),
                                                               Word(6, (5 << 8) | (1 << 6) | 1),
                                                               Word(7, 700)};
        return words[static_cast<std::size_t>(kind)];
    }
    void Send(int kind) {
        // Each word comes 10 ms after the last, so silence is measured from the latest word.
        clock.AdvanceSeconds(0.01);
        Tick(Reported(kind));
    }
    void Cycle(std::initializer_list<int> kinds) {
        for (int kind : kinds) {
            Send(kind);
        }
    }
    void LoseTheLink() {
        clock.AdvanceSeconds(2.6);
        link.TimerTimer();
        clock.AdvanceSeconds(3.6);
        link.TimerTimer();
        ASSERT_EQ(link.eDeviceState, EDevNone);
    }
};

TEST_F(LinkReturnTest, NothingIsIdentifiedOrSentUntilEveryWordHasComeAgain) {
    OpenPort();
    // A first full cycle identifies the detector once, and Arm then accepts a command.
    Cycle({1, 0, 1, 2, 1, 3, 1, 4, 1, 5, 1, 6, 1, 7, 1});
    ASSERT_EQ(Count("IdentifyDetector"), 1);
    ASSERT_TRUE(link.Arm({.command1 = detlink::Command1Fields{12, 12, 2}}));
    // Silent after kind 5: the sum before the loss is 14.
    Cycle({0, 1, 2, 1, 3, 1, 4, 1, 5});
    // After the loss the link is no longer identified, so Arm refuses a new batch while the
    // earlier command stays queued.
    LoseTheLink();
    port.writes.clear();
    EXPECT_FALSE(link.Identified());
    EXPECT_FALSE(link.Arm({.command0 = detlink::Command0Fields{}}));

    // Kinds 6 and 7 complete the sum begun before the loss, yet the settings words are not
    // reported, so no identification follows.
    Cycle({1, 6, 1, 7});
    EXPECT_EQ(Count("IdentifyDetector"), 1) << "kinds 6 and 7 alone identified the detector";
    EXPECT_FALSE(link.Status.Reported(detlink::kSettingsWords));
    EXPECT_TRUE(port.writes.empty()) << "the command kept over the loss went out unidentified";

    Cycle({1, 0, 1, 2, 1, 3, 1, 4, 1, 5, 1, 6, 1});
    EXPECT_TRUE(port.writes.empty());
    EXPECT_FALSE(link.KnownInFull());
    // The kind-7 word identifies the detector again, with values from the words just received: 12
    // from kind 3 and 10 from kind 4.
    Send(7);
    EXPECT_EQ(Count("IdentifyDetector"), 2);
    EXPECT_EQ(link.Status.w3.senspp, 12);
    EXPECT_EQ(link.Status.w4.dist, 10);
    EXPECT_FALSE(link.KnownInFull()) << "the position word has not come since identification";
    // One more full cycle, now with a kind-0 position word after identification, completes the
    // record.
    Cycle({1, 0, 1, 2, 1, 3, 1, 4, 1, 5, 1, 6, 1, 7});
    EXPECT_TRUE(link.KnownInFull());
    // The person's command kept over the loss waits for the detector, not forever.
    Send(1);
    // The kept command is slot 1: bits 5 and 6 of its first byte read 1.
    ASSERT_FALSE(port.writes.empty());
    EXPECT_EQ((port.writes.front()[0] >> 5) & 3, 1);
}
