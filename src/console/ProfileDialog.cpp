/*
 * Builds a dialog from a ProfileFindings: one or two title lines, an optional red warning, a
 * sentence picked from the findings, the list of differences, the values not taken, and the
 * buttons. A non-empty sOtherTitle selects the compare form, which is read only and offers just
 * Close; otherwise each difference that is one of the detector's own values gets an unticked box
 * and the dialog offers Ok and Cancel. After the dialog closes, OwnValuesTaken reads the ticks
 * back by pairing each list row with the copy of the differences kept at construction, so the rows
 * must stay in the same order, one per difference.
 */
#include "console/ProfileDialog.h"

#include "console/ReadableColours.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QVBoxLayout>

namespace console {

namespace {

QLabel* Line(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // Names and notes are the person's own text, never markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

// Qt's styles size a push button for half of their margin on each side of its caption, so that
// a long caption touches the frame; each button gets the whole margin on both sides.
void KeepCaptionMargins(const QDialogButtonBox* buttons) {
    for (QAbstractButton* button : buttons->buttons()) {
        QStyleOptionButton option;
        option.initFrom(button);
        const QStyle* style = button->style();
        // The minimum width is the caption's advance plus twice the sum of the button margin and
        // frame width; with a margin of 6 and a frame of 2, a caption 100 pixels wide gets at
        // least 116.
        const int margins = 2 * (style->pixelMetric(QStyle::PM_ButtonMargin, &option, button) +
                                 style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, button));
        button->setMinimumWidth(button->fontMetrics().horizontalAdvance(button->text()) + margins);
    }
}

} // namespace

ProfileDialog::ProfileDialog(const ProfileFindings& findings, QWidget* parent)
    : QDialog(parent)
    , lbDifferences(new QListWidget(this))
    , differences(findings.differences) {
    // An empty second title means a single profile is being offered to the detector rather than
    // compared.
    const bool compare = !findings.sOtherTitle.isEmpty();
    setWindowTitle(compare ? QStringLiteral("Differences between profiles")
                           : QStringLiteral("Differences from the profile"));
    auto* rows = new QVBoxLayout(this);
    if (compare) {
        rows->addWidget(Line(QStringLiteral("The %1: %2")
                                 .arg(QString::fromStdString(findings.sLeftName), findings.sTitle),
                             this));
        rows->addWidget(
            Line(QStringLiteral("The %1: %2")
                     .arg(QString::fromStdString(findings.sRightName), findings.sOtherTitle),
                 this));
    } else {
        rows->addWidget(Line(QStringLiteral("Profile %1").arg(findings.sTitle), this));
    }
    if (!findings.sWarning.empty()) {
        QLabel* warning = Line(QString::fromStdString(findings.sWarning), this);
        QPalette palette = warning->palette();
        // QLabel draws its text in the WindowText role, so changing only that role turns the
        // warning red.
        palette.setColor(QPalette::WindowText, kReadableRed);
        warning->setPalette(palette);
        rows->addWidget(warning);
    }
    // One sentence is chosen. Comparing gives "same" or "differ". Offering with differences gives
    // the ticking note. With nothing to take, it depends on bHoldsSettings, and then on whether
    // anything was refused or ignored.
    if (compare)
        rows->addWidget(Line(differences.empty() ? QStringLiteral("Both hold the same settings.")
                                                 : QStringLiteral("They differ in:"),
                             this));
    else if (!differences.empty())
        rows->addWidget(Line(QStringLiteral("Taken into the Settings page, to be sent by Apply "
                                            "<F5>; tick each of this detector's own values to "
                                            "take it too:"),
                             this));
    else if (!findings.bHoldsSettings)
        rows->addWidget(
            Line(QStringLiteral("Nothing to take: the profile holds no setting the detector can "
                                "take."),
                 this));
    else
        rows->addWidget(Line(findings.refused.empty() && findings.ignored.empty()
                                 ? QStringLiteral("The detector already holds the profile's "
                                                  "settings.")
                                 : QStringLiteral("The detector already holds the rest of the "
                                                  "profile's settings."),
                             this));
    lbDifferences->setObjectName(QStringLiteral("lbDifferences"));
    // Each difference adds exactly one item, in vector order, so list row i always stands for
    // differences[i].
    for (const profiles::Difference& d : differences) {
        auto* item = new QListWidgetItem(QString::fromStdString(profiles::DifferenceLine(
                                             d, findings.sLeftName, findings.sRightName)),
                                         lbDifferences);
        // Only the detector's own values are tickable, and only when a profile is being offered;
        // in the compare form no row can be ticked.
        if (d.bOwn && !compare) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    }
    // The list is added even when it is empty: the layout gives no room to a hidden widget, so an
    // empty list takes no space.
    lbDifferences->setVisible(!differences.empty());
    rows->addWidget(lbDifferences);
    if (!findings.refused.empty() || !findings.ignored.empty()) {
        // The refused lines come first, then the ignored ones, each indented on a line of its own
        // under one heading.
        QString lines = QStringLiteral("Not taken:");
        for (const std::string& line : findings.refused)
            lines += QStringLiteral("\n  ") + QString::fromStdString(line);
        for (const std::string& line : findings.ignored)
            lines += QStringLiteral("\n  ") + QString::fromStdString(line);
        rows->addWidget(Line(lines, this));
    }
    if (compare) {
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
        KeepCaptionMargins(buttons);
        rows->addWidget(buttons);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        // The height comes from the size hint, taken after every row has been added, so that all
        // the lines fit.
        resize(520, sizeHint().height());
        return;
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* take = buttons->button(QDialogButtonBox::Ok);
    take->setText(QStringLiteral("Take into the page"));
    // Enter takes the profile, as the caption of the page's keys suggests; the list is for
    // reading and ticking.
    take->setDefault(true);
    take->setFocus();
    KeepCaptionMargins(buttons);
    rows->addWidget(buttons);
    // The Ok button, renamed "Take into the page", accepts; Cancel and Esc reject.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(520, sizeHint().height());
}

std::set<std::string> ProfileDialog::OwnValuesTaken() const {
    std::set<std::string> taken;
    // A row that was never made checkable reports Unchecked, so the compare form always yields an
    // empty set. Differences that share a name collapse into one entry.
    for (int row = 0; row < lbDifferences->count(); ++row)
        if (differences[static_cast<std::size_t>(row)].bOwn &&
            lbDifferences->item(row)->checkState() == Qt::Checked)
            taken.insert(differences[static_cast<std::size_t>(row)].sName);
    return taken;
}

} // namespace console
