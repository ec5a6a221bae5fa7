// A detector lost mid-cycle and found again, on each page: the window shows and sends only what
// the detector reported since it came back, and sends nothing before it is known again.
#include "ConsoleFixture.h"

#include "catalogue/DetectorCatalogue.h"
#include "console/ProfileButtons.h"
#include "console/SettingsBand.h"
#include "console/StatusPanel.h"
#include "link/CommandSlots.h"

#include <QComboBox>
#include <QLabel>

namespace console {
namespace {

struct ReturnCase {
    const char* name;
    // The access level: 0 opens the Setup page at identification, 1 the Settings page.
    int accessLevel;
    // The kinds the detector sent before it fell silent, after a full cycle.
    std::vector<int> before;
};

class LinkReturn : public ConsoleFixture, public testing::WithParamInterface<ReturnCase> {
protected:
    int StartAccessLevel() const override { return GetParam().accessLevel; }
    // Mismatched thresholds: PL at step 12 where the zone table gives 7, as a detector an
    // installer tuned by hand.
    static detlink::DetectorStatus Tuned() {
        detlink::DetectorStatus d = Detector();
        d.w3.senspp = 12;
        d.Store(testing_support::Word(3, d.Word(3)));
        return d;
    }
    void SendKinds(const detlink::DetectorStatus& d, const std::vector<int>& kinds) {
        std::vector<detlink::TelemetryWord> words;
        for (int kind : kinds)
            words.push_back(testing_support::Word(kind, d.Word(kind)));
        Send(words);
    }
    void LoseTheLink() {
        clock.AdvanceSeconds(2.6);
        Tick();
        clock.AdvanceSeconds(3.6);
        Tick();
        ASSERT_EQ(window->eDeviceState(), detlink::EDevNone);
    }
    // Every command on the wire asks for what the detector holds (calibration off aside).
    static void
    ExpectOnlyTheDetectorsOwnSettings(const std::vector<std::vector<std::uint8_t>>& writes,
                                      const detlink::DetectorStatus& d) {
        for (const auto& bytes : writes) {
            const std::span<const std::uint8_t> command(bytes.data(), 2);
            switch (detlink::CommandCode(command)) {
            case 0:
                EXPECT_TRUE(detlink::HoldsSettings(d, detlink::DecodeCommand0(command)))
                    << "o_senspp:" << detlink::DecodeCommand0(command).senspp;
                break;
            case 1:
                EXPECT_TRUE(detlink::HoldsSettings(d, detlink::DecodeCommand1(command)));
                break;
            case 2:
                EXPECT_TRUE(detlink::HoldsSettings(d, detlink::DecodeCommand2(command)))
                    << "o_dist:" << detlink::DecodeCommand2(command).dist;
                break;
            default:
                EXPECT_TRUE(detlink::HoldsSettings(d, detlink::DecodeCommand3(command)));
                break;
            }
        }
    }
};

TEST_P(LinkReturn, NothingIsSentOrShownBeforeTheDetectorIsKnownAgain) {
    const detlink::DetectorStatus d = Tuned();
    SendCycle(d);
    Drain();
    SendKinds(d, GetParam().before);
    LoseTheLink();
    port.writes.clear();

    // The identity and supply words complete the sum the lost cycle began.
    SendKinds(d, {1, 6, 1, 7, 1});
    EXPECT_TRUE(port.writes.empty());
    EXPECT_EQ(window->ActivePage(), Page::About);
    EXPECT_EQ(window->gbParameters->lRegul->text(), QStringLiteral("---"));
    EXPECT_EQ(window->gbParameters->lDist->text(), QStringLiteral("---"));

    SendCycle(d);
    Drain();
    Drain();
    EXPECT_NE(window->ActivePage(), Page::About);
    ExpectOnlyTheDetectorsOwnSettings(port.writes, d);
    if (GetParam().accessLevel == 1) {
        const SettingsBand* b = window->gbRange;
        EXPECT_EQ(b->cbRegulRange->currentText(), QStringLiteral("Auto"));
        EXPECT_EQ(b->cbDistRange->currentIndex(), d.w4.dist - catalogue::kFirstZoneIndex);
        EXPECT_TRUE(b->cbDistRange->isEnabled()) << "the zone greyed as under Manual";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pages, LinkReturn,
    testing::Values(ReturnCase{"SettingsAfterKind5", 1, {0, 1, 2, 1, 3, 1, 4, 1, 5}},
                    ReturnCase{"SettingsAfterKind2", 1, {0, 1, 2}},
                    ReturnCase{"SetupAfterKind5", 0, {0, 1, 2, 1, 3, 1, 4, 1, 5}}),
    [](const testing::TestParamInfo<ReturnCase>& info) { return std::string(info.param.name); });

class ProfileRow : public ConsoleFixture {};

// "North fence (sent)" named the profile on every walk-test picture of the next detector.
TEST_F(ProfileRow, NamesAProfileOnlyForTheDetectorItWasSentOn) {
    SendCycle(Detector());
    Drain();
    window->profileButtons->SetProfile(QStringLiteral("North fence"), QStringLiteral("sent"));
    clock.AdvanceSeconds(2.6);
    Tick();
    clock.AdvanceSeconds(3.6);
    Tick();
    detlink::DetectorStatus other = Detector();
    other.w6.dev = 1;
    other.Store(testing_support::Word(6, other.Word(6)));
    SendCycle(other);
    Drain();
    EXPECT_TRUE(window->profileButtons->lProfile->isHidden() ||
                window->profileButtons->lProfile->text().isEmpty())
        << window->profileButtons->lProfile->text().toStdString();
}

} // namespace
} // namespace console
