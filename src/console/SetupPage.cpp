// Setup page layout: the tuning group, the signal line, the chart and the alarm group.
#include "console/SetupPage.h"

#include "catalogue/DetectorCatalogue.h"
#include "catalogue/ValueScales.h"

#include <string>

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWheelEvent>

namespace console {

namespace {

constexpr int kChartTop = 120;
// The chart spans y 120 to 265; the alarm group starts at 120 + 145 + 3 = 268.
constexpr int kChartHeight = 145;
constexpr int kZoneItems = 30;
// The zone list holds 30 lengths and shows 24 rows when open.
constexpr int kZoneRowsOpen = 24;

// A width of 0 keeps the label's natural size. Vertical centring is always added to the alignment
// passed in.
QLabel* Label(QWidget* parent, const QString& text, QPoint at, int width = 0,
              Qt::Alignment alignment = Qt::AlignLeft) {
    auto* label = new QLabel(text, parent);
    label->move(at);
    if (width > 0)
        label->setFixedWidth(width);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

} // namespace

void SetupMethodBox::showPopup() {
    // With no callback the list always opens; a callback that returns false keeps it shut.
    if (!onDropDown || onDropDown())
        QComboBox::showPopup();
}

void SetupMethodBox::keyPressEvent(QKeyEvent* event) {
    // While keysLocked returns true, keys are accepted and dropped, so the choice cannot change
    // from the keyboard and the key does not pass to the parent.
    if (keysLocked && keysLocked()) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void SetupMethodBox::wheelEvent(QWheelEvent* event) {
    // The wheel is locked by the same test, so scrolling over the box cannot change the choice
    // either.
    if (keysLocked && keysLocked()) {
        event->accept();
        return;
    }
    QComboBox::wheelEvent(event);
}

ArrowSpinBox::ArrowSpinBox(QWidget* parent)
    : QSpinBox(parent) {
    // The text cannot be typed into; the value changes only through the arrows, in steps of 2.
    lineEdit()->setReadOnly(true);
}

SetupPage::SetupPage(QWidget* parent)
    : QWidget(parent) {
    auto* group = new QWidget(this);
    group->setGeometry(10, 6, 555, 93);
    Label(group, QStringLiteral("Setup method:"), {18, 18}, 93, Qt::AlignRight);
    cbRegulSense = new SetupMethodBox(group);
    cbRegulSense->setGeometry(112, 14, 113, cbRegulSense->sizeHint().height());
    for (const std::string& item : catalogue::SetupMethodList(false))
        cbRegulSense->addItem(QString::fromStdString(item));
    Label(group, QStringLiteral("Zone length:"), {26, 42}, 85, Qt::AlignRight);
    cbDistSense = new QComboBox(group);
    cbDistSense->setGeometry(112, 38, 49, cbDistSense->sizeHint().height());
    // List row i shows the length of catalogue index i + kFirstZoneIndex; the last of the 30 rows
    // is selected at start.
    for (int item = 0; item < kZoneItems; ++item)
        cbDistSense->addItem(
            QString::number(catalogue::ZoneLengthOfIndex(item + catalogue::kFirstZoneIndex)));
    cbDistSense->setMaxVisibleItems(kZoneRowsOpen);
    cbDistSense->setCurrentIndex(kZoneItems - 1);
    Label(group, QStringLiteral("m"), {164, 41});
    Label(group, QStringLiteral("Sensitivity:"), {11, 66}, 100, Qt::AlignRight);
    speSense = new ArrowSpinBox(group);
    speSense->setGeometry(112, 62, 41, 22);
    // The value runs from 38 to 100 in steps of 2 and starts at 50.
    speSense->setRange(38, 100);
    speSense->setSingleStep(2);
    speSense->setValue(50);
    Label(group, QStringLiteral("%"), {155, 66});
    btnApplySense = new QPushButton(QStringLiteral("Apply <F5>"), group);
    btnApplySense->setGeometry(264, 40, 97, 23);
    btnCancelSense = new QPushButton(QStringLiteral("Cancel <Esc>"), group);
    btnCancelSense->setGeometry(416, 38, 97, 25);

    Label(this, QStringLiteral("Signal:"), {16, 104}, 64, Qt::AlignRight);
    lSenseSignal = Label(this, QStringLiteral("0"), {88, 104}, 40, Qt::AlignHCenter);
    Label(this, QStringLiteral("mV"), {131, 104});

    alarmGroup = new QGroupBox(this);
    // Below the chart's foot, where its axis caption "mV" is drawn: over it, the group's frame
    // would run through the caption.
    alarmGroup->setGeometry(91, kChartTop + kChartHeight + 3, 390, 45);
    chbSaveTrvSense = new QCheckBox(QStringLiteral("Save alarms <F6>"), alarmGroup);
    chbSaveTrvSense->setGeometry(8, 16, 161, 17);
    lTrvSense = Label(alarmGroup, QStringLiteral("Alarms:"), {192, 18});
    lTrvSense->setEnabled(false);
    lTrvNumberSense = Label(alarmGroup, QStringLiteral("0"), {240, 18});
    QFont bold = lTrvNumberSense->font();
    bold.setBold(true);
    lTrvNumberSense->setFont(bold);
    lTrvNumberSense->setEnabled(false);
    btnClearTrvSense = new QPushButton(QStringLiteral("Reset <F8>"), alarmGroup);
    btnClearTrvSense->setGeometry(280, 12, 97, 25);
    btnClearTrvSense->setEnabled(false);
}

void SetupPage::PlaceChart(QWidget* widget) {
    chart = widget;
    // Reparenting puts the chart on this page; it spans the page's whole width at a fixed top and
    // height.
    chart->setParent(this);
    chart->setGeometry(0, kChartTop, width(), kChartHeight);
}

void SetupPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // chart stays null until PlaceChart is called, so a resize before then places nothing.
    if (chart)
        chart->setGeometry(0, kChartTop, width(), kChartHeight);
}

} // namespace console
