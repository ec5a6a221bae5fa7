// Calibration page layout: the labels and button of the top row at fixed places.
#include "console/CalibrationPage.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace console {

namespace {

// The chart's top edge sits below the top row, whose button ends at y 49.
constexpr int kChartTop = 64;
// The chart keeps this height; the layout's trailing stretch takes any extra page height.
constexpr int kChartHeight = 217;

// The parent owns the label, which is placed at a fixed geometry and always centred vertically,
// whatever horizontal alignment is given.
QLabel* Label(QWidget* parent, const QString& text, QRect geometry, Qt::Alignment alignment) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

} // namespace

CalibrationPage::CalibrationPage(QWidget* parent)
    : QWidget(parent) {
    // Only the two value labels are kept for updates; the captions and units never change.
    Label(this, QStringLiteral("Signal:"), {16, 32, 64, 13}, Qt::AlignRight);
    lSignal = Label(this, QStringLiteral("0"), {88, 32, 49, 13}, Qt::AlignHCenter);
    Label(this, QStringLiteral("mV"), {139, 32, 30, 13}, Qt::AlignLeft);
    Label(this, QStringLiteral("Maximum:"), {200, 32, 64, 13}, Qt::AlignRight);
    lTuneUpMax = Label(this, QStringLiteral("0"), {272, 32, 40, 13}, Qt::AlignHCenter);
    Label(this, QStringLiteral("mV"), {315, 32, 30, 13}, Qt::AlignLeft);
    btnTuneUpClear = new QPushButton(QStringLiteral("Reset maximum <F8>"), this);
    btnTuneUpClear->setGeometry(400, 24, 145, 25);
    // Neither the button nor the check box takes keyboard focus when clicked.
    btnTuneUpClear->setFocusPolicy(Qt::NoFocus);
    chbTone = new QCheckBox(QStringLiteral("Tone <Ctrl+T>"), this);
    chbTone->setObjectName(QStringLiteral("chbTone"));
    chbTone->setGeometry(400, 4, 145, 17);
    chbTone->setToolTip(QStringLiteral("A tone whose pitch follows the signal while the detector "
                                       "calibrates: align by ear"));
    chbTone->setFocusPolicy(Qt::NoFocus);
}

void CalibrationPage::PlaceChart(QWidget* chart) {
    // This gives the page its layout, so the method is called once per page; the top-row widgets
    // stay outside the layout at their fixed places.
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, kChartTop, 2, 0);
    chart->setParent(this);
    chart->setFixedHeight(kChartHeight);
    rows->addWidget(chart);
    rows->addStretch(1);
}

} // namespace console
