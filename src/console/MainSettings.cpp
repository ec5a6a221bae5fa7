// The Settings page: loading the top band from the detector, the method rules, and Apply,
// which arms a command only for a group that differs from what the detector reports.
#include "console/Main.h"

#include "catalogue/CorrespondenceTables.h"
#include "catalogue/DetectorCatalogue.h"
#include "catalogue/PageLists.h"
#include "catalogue/ValueScales.h"
#include "console/AlarmsGroup.h"
#include "console/OscillogramGroup.h"
#include "console/PageControl.h"
#include "console/ProfileButtons.h"
#include "console/SettingsBand.h"
#include "console/chart/ChartWidget.h"
#include "link/CommandRules.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace console {

namespace {

using enum catalogue::SettingsMethodItem;
// Top margin of the page's layout, so the oscillogram and the office label start below the band
// and the alarms group, which are placed by position rather than in the layout.
constexpr int kChartTop = 54;

// A box with no current item (index -1, as after clear() or setCurrentIndex(-1)) counts as
// unselected.
bool Selected(const QComboBox* box) {
    return box->currentIndex() >= 0;
}

// The index, or nothing for an unselected box, so that RangeSelection can tell an empty box from
// its first item.
std::optional<int> Selection(const QComboBox* box) {
    if (!Selected(box))
        return std::nullopt;
    return box->currentIndex();
}

// QComboBox leaves the index at -1 for an item outside its list, so a step the box does not hold
// lands on kFallbackStep. For example, item 12 in a list of 8 items gives -1, and the box then
// shows the fallback step.
void SelectOrFallback(QComboBox* box, int item) {
    box->setCurrentIndex(item);
    if (!Selected(box))
        box->setCurrentIndex(catalogue::kFallbackStep);
}

void Show(std::initializer_list<QWidget*> widgets, bool visible) {
    for (QWidget* widget : widgets)
        widget->setVisible(visible);
}

} // namespace

// The band and the alarms group are placed by position; only the chart and the office label are in
// the layout. gbTrv and the three recording widgets are the alarms group's own widgets under other
// names.
void TfmMain::BuildRangePage() {
    gbRange = new SettingsBand(cDecimal, tsRange);
    gbRange->move(0, -3);
    auto* alarms = new AlarmsGroup(tsRange);
    alarms->move(556, -3);
    gbTrv = alarms;
    chbSaveTrvRange = alarms->chbSaveTrvRange;
    lTrvNumberRange = alarms->lTrvNumberRange;
    btnClearTrvRange = alarms->btnClearTrvRange;

    // The oscillogram fills the page below the band and follows it when the window grows.
    chRange = new ChartWidget(chRangeModel, tsRange);
    auto* rows = new QVBoxLayout(tsRange);
    rows->setContentsMargins(0, kChartTop, 0, 0);
    rows->addWidget(chRange);
    // Shares the chart's place in the layout: OpenOfficeProfile hides the chart and shows this
    // label, and EndOffice swaps them back.
    lOfficeProfile = new QLabel(tsRange);
    lOfficeProfile->setObjectName(QStringLiteral("lOfficeProfile"));
    // The profile's name is the person's own text, never markup.
    lOfficeProfile->setTextFormat(Qt::PlainText);
    lOfficeProfile->setWordWrap(true);
    lOfficeProfile->setAlignment(Qt::AlignCenter);
    lOfficeProfile->hide();
    rows->addWidget(lOfficeProfile);

    SettingsBand* band = gbRange;
    connect(band->btnApplyRange, &QPushButton::clicked, this, [this] { btnApplyRangeClick(); });
    connect(band->btnCancelRange, &QPushButton::clicked, this, [this] { btnCancelRangeClick(); });
    // activated fires only on the person's own choice, not on setCurrentIndex. So code that sets
    // these boxes (TakeProfile, btnCancelRangeClick) calls the handlers itself.
    connect(band->cbRegulRange, &QComboBox::activated, this, [this] { cbRegulRangeChange(); });
    connect(band->cbDistRange, &QComboBox::activated, this, [this] { cbDistRangeChange(); });
    connect(band->cbRangeSens, &QComboBox::activated, this, [this] { cbRangeSensChange(); });
    // These boxes decide nothing for the other boxes; choosing in them only enables Apply and
    // Cancel.
    for (QComboBox* box : {band->cbRangePP, band->cbRangeMP, band->cbRangeBP, band->cbNewMinSpeed,
                           band->cbNewMaxSpeed, band->cbNewLetter, band->cbNewAddress,
                           band->cbNewPosSymbol, band->cbNewPosNumber1, band->cbNewPosNumber2})
        connect(box, &QComboBox::activated, this, [this] { EnableApplyRange(true); });
}

// A profile edited without a detector has nothing to send: F11 saves it.
void TfmMain::EnableApplyRange(bool enabled) {
    // Cancel stays usable while editing a profile, to return the boxes to the profile's values.
    gbRange->btnApplyRange->setEnabled(enabled && !office);
    gbRange->btnCancelRange->setEnabled(enabled);
}

void TfmMain::tsRangeShow() {
    // With a profile being edited, the page only reloads the profile; the oscillogram, the
    // calibration and the address correction need a detector.
    if (office) {
        btnCancelRangeClick();
        return;
    }
    const auto& s = Status();
    MarkPlotTime();
    if (ActivePage() == Page::Range)
        gbOscillogram->show();
    QueueCalibrationOff();
    btnCancelRangeClick();
    RunOscillogram();
    // The box's visibility may be left from the detector before a loss: the correction goes
    // only to a detector whose own words say it is addressed.
    if (gbRange->AddressVisible() && catalogue::IsAddressed(s.w6.dev, s.w7.out) &&
        !catalogue::IsValidAddress(s.w6.adr)) {
        gbRange->cbNewAddress->setCurrentIndex(1);
        btnApplyRangeClick();
    }
    FitOscillogram();
    // Last, so that any waiting offer compares against a band already loaded from the detector.
    OfferWaitingProfileLater();
}

void TfmMain::tsRangeHide() {
    gbOscillogram->hide();
}

// Every box of the page returns to the detector's values: what a box still showed after a
// Cancel would be sent by the next Apply.
void TfmMain::btnCancelRangeClick() {
    const auto& s = SettingsGround();
    UnmarkProfileBoxes();
    // Clears the opened profile's name as it reads it; the buttons are reset only when a profile
    // had been opened.
    if (!std::exchange(sProfileOpened, {}).empty()) {
        profileButtons->SetProfile({}, {});
        ShowProfileButtons();
    }
    gbRange->cbNewLetter->setCurrentIndex(s.w6.letter);
    gbRange->cbNewMinSpeed->setCurrentIndex(s.w5.vel_min);
    gbRange->cbNewMaxSpeed->setCurrentIndex(s.w5.vel_max);
    const bool addressed = catalogue::IsAddressed(s.w6.dev, s.w7.out);
    // Index adr - 1, so address 1 is item 0. A detector that is not addressed gets -1, and
    // Selection then reports nothing for the box.
    gbRange->cbNewAddress->setCurrentIndex(addressed ? s.w6.adr - 1 : -1);
    QComboBox* method = gbRange->cbRegulRange;
    method->clear();
    for (const std::string& item : catalogue::SettingsMethodList(s.w6.cs))
        method->addItem(QString::fromStdString(item));
    // A method, regulation and control combination that the list for this cs lacks leaves the box
    // unselected (-1).
    method->setCurrentIndex(
        catalogue::SettingsMethodPosition(s.w6.cs, s.w4.reg, s.w3.ctrl_pp_mp).value_or(-1));

    QComboBox* zone = gbRange->cbDistRange;
    zone->clear();
    for (int i = 0; i < catalogue::ZoneLengthCount(s.w6.dev); ++i)
        zone->addItem(QString::number(10 * (i + 1)));
    // A dist below kFirstZoneIndex is clamped to the first item instead of leaving the box empty.
    zone->setCurrentIndex(std::max(s.w4.dist - catalogue::kFirstZoneIndex, 0));

    switch (s.w4.reg) {
    case catalogue::RegManual:
        gbRange->cbRangeSens->setCurrentIndex(s.w3.senspp);
        break;
    case catalogue::RegSpecial:
        // The "---" entry after the steps; the short list has none there, so nothing shows.
        gbRange->cbRangeSens->setCurrentIndex(catalogue::kSensitivitySteps);
        break;
    default:
        gbRange->cbRangeSens->setCurrentIndex(
            catalogue::TableThresholdCount(zoneTable, s.w7.freq, s.w4.dist));
        break;
    }
    const auto selectThresholds = [this, &s] {
        SelectOrFallback(gbRange->cbRangePP, s.w3.senspp);
        SelectOrFallback(gbRange->cbRangeMP, s.w3.sensmp);
        SelectOrFallback(gbRange->cbRangeBP, s.w4.sensbp);
    };
    // Done before the method handler runs. In Auto that handler reaches cbDistRangeChange, which
    // overwrites these three boxes.
    selectThresholds();
    cbRegulRangeChange();
    // In Auto the method's handler puts the table's thresholds for the zone in the boxes; a
    // profile edited without a detector keeps its own, or an untouched Save would write the
    // table's.
    if (office)
        selectThresholds();
    SelectPosition();
    // Last, because the handlers above enabled Apply: a fresh load has nothing to send.
    EnableApplyRange(false);
}

void TfmMain::cbRegulRangeChange() {
    SettingsBand* b = gbRange;
    const int method = b->cbRegulRange->currentIndex();
    // Any index outside this range, including -1 for no method, leaves the boxes' state as it was;
    // Apply is still enabled.
    if (method >= MethodAuto && method <= MethodSpecial2) {
        b->cbRangeSens->setEnabled(method == MethodManual);
        b->cbDistRange->setEnabled(method == MethodAuto);
        b->cbRangePP->setEnabled(method == MethodSpecial1);
        b->cbRangeMP->setEnabled(method == MethodSpecial1);
        b->cbRangeBP->setEnabled(method == MethodSpecial1 || method == MethodSpecial2);
        Show({b->lRangeSens, b->cbRangeSens}, method == MethodAuto || method == MethodManual);
        Show({b->lRangePP, b->cbRangePP, b->lRangeMP, b->cbRangeMP},
             method == MethodAuto || method == MethodSpecial1);
        Show({b->lRangeBP, b->cbRangeBP}, method != MethodManual);
        // Auto derives the thresholds from the zone, so the zone's handler refills them now.
        if (method == MethodAuto)
            cbDistRangeChange();
    }
    EnableApplyRange(true);
}

void TfmMain::cbDistRangeChange() {
    SettingsBand* b = gbRange;
    // Only Auto ties thresholds to the zone; other methods keep the boxes as chosen.
    if (b->cbRegulRange->currentIndex() != MethodAuto || !Selected(b->cbDistRange))
        return;
    const int c =
        catalogue::TableThresholdCount(zoneTable, SettingsGround().w7.freq,
                                       b->cbDistRange->currentIndex() + catalogue::kFirstZoneIndex);
    b->cbRangeSens->setCurrentIndex(c);
    for (QComboBox* box : {b->cbRangePP, b->cbRangeMP, b->cbRangeBP})
        SelectOrFallback(box, c);
    EnableApplyRange(true);
}

void TfmMain::cbRangeSensChange() {
    SettingsBand* b = gbRange;
    if (b->cbRegulRange->currentIndex() == MethodManual) {
        // In Manual, PP takes the chosen sensitivity; MP and BP follow PP, falling back when their
        // lists are shorter.
        b->cbRangePP->setCurrentIndex(b->cbRangeSens->currentIndex());
        SelectOrFallback(b->cbRangeMP, b->cbRangePP->currentIndex());
        SelectOrFallback(b->cbRangeBP, b->cbRangePP->currentIndex());
    }
    EnableApplyRange(true);
}

detlink::SettingsSelection TfmMain::RangeSelection() const {
    const SettingsBand* b = gbRange;
    // The three flags tell the command builder which boxes are shown or usable, since a hidden box
    // may still hold an index.
    return {.method = Selection(b->cbRegulRange),
            .zone = Selection(b->cbDistRange),
            .pl = Selection(b->cbRangePP),
            .ll = Selection(b->cbRangeMP),
            .hl = Selection(b->cbRangeBP),
            .vel_min = Selection(b->cbNewMinSpeed),
            .vel_max = Selection(b->cbNewMaxSpeed),
            .address = Selection(b->cbNewAddress),
            .letter = Selection(b->cbNewLetter),
            .symbol = Selection(b->cbNewPosSymbol),
            .tens = Selection(b->cbNewPosNumber1),
            .units = Selection(b->cbNewPosNumber2),
            .addressShown = b->AddressVisible(),
            .letterEnabled = b->cbNewLetter->isEnabled(),
            .positionShown = b->PositionVisible()};
}

void TfmMain::btnApplyRangeClick() {
    // An edited profile is saved with F11; there is no detector to send it to.
    if (office)
        return;
    const detlink::CommandBatch batch = detlink::SettingsApplyCommands(Status(), RangeSelection());
    // When arming fails, nothing below runs, and the boxes keep their profile marks and Apply
    // stays enabled.
    if (!linkCycle.Arm(batch))
        return;
    UnmarkProfileBoxes();

    FitOscillogram();
    EnableApplyRange(false);
    // Without confirmation, no settings change is recorded and the opened profile stays unbooked.
    if (!AwaitConfirmation(batch))
        return;
    recording.Events.Raise(detlink::RecordingEvent::SettingsChange);
    if (!sProfileOpened.empty()) {
        // The opened name moves to sProfileToBook, so a later Cancel no longer resets the buttons
        // for it.
        sProfileToBook = std::exchange(sProfileOpened, {});
        profileButtons->SetProfile(QString::fromStdString(sProfileToBook), QStringLiteral("sent"));
        ShowProfileButtons();
    }
}

} // namespace console
