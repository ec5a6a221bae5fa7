#include "console/ProfileButtons.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTextDocument>

#include <algorithm>

namespace console {

namespace {

// A long name is shortened in its middle to the room the tab row leaves, so that the state at
// its end stays readable; text() keeps it whole.
class NameLabel final : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(contentsRect(), Qt::AlignVCenter | Qt::AlignLeft,
                         fontMetrics().elidedText(text(), Qt::ElideMiddle, contentsRect().width()));
    }
};

// Whether the text holds a character that sets or changes the direction of the text around it.
bool TurnsText(const QString& text) {
    return std::ranges::any_of(text, [](QChar c) {
        switch (c.direction()) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirAN:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirLRE:
        case QChar::DirLRO:
        case QChar::DirPDF:
        case QChar::DirRLI:
        case QChar::DirLRI:
        case QChar::DirFSI:
        case QChar::DirPDI:
            return true;
        default:
            return false;
        }
    });
}

// First strong isolate ... pop directional isolate: the name's directions end with it.
QString Isolated(const QString& text) {
    return TurnsText(text) ? QChar(0x2068) + text + QChar(0x2069) : text;
}

// A tooltip is read as markup when it looks like some: a name that does is shown escaped.
QString PlainToolTip(const QString& text) {
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : text;
}

} // namespace

QString ShownName(const QString& name, const QFontMetrics& metrics, int width) {
    return Isolated(metrics.elidedText(name, Qt::ElideMiddle, width));
}

ProfileButtons::ProfileButtons(QWidget* parent)
    : QWidget(parent)
    , btnOpenProfile(new QPushButton(QStringLiteral("Open <F12>"), this))
    , btnSaveProfile(new QPushButton(QStringLiteral("Save <F11>"), this))
    , btnCompareProfiles(new QPushButton(QStringLiteral("Compare <Ctrl+F12>"), this))
    , lProfile(new NameLabel(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 1, 0, 1);
    row->setSpacing(4);
    // One caption for the three keys, so that they and the profile's name fit the tab row.
    row->addWidget(new QLabel(QStringLiteral("Profile:"), this));
    btnOpenProfile->setToolTip(QStringLiteral("Open a settings profile"));
    btnSaveProfile->setToolTip(QStringLiteral("Save the settings to a profile"));
    btnCompareProfiles->setToolTip(
        QStringLiteral("Compare two profiles, or a profile with the detector"));
    for (QPushButton* button : {btnOpenProfile, btnSaveProfile, btnCompareProfiles}) {
        // The keys act from anywhere on the page; a click leaves the focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        // As narrow as the caption, leaving the row's room to the profile's name.
        button->setFixedWidth(button->fontMetrics().horizontalAdvance(button->text()) + 14);
        row->addWidget(button);
    }
    btnOpenProfile->setObjectName(QStringLiteral("btnOpenProfile"));
    btnSaveProfile->setObjectName(QStringLiteral("btnSaveProfile"));
    btnCompareProfiles->setObjectName(QStringLiteral("btnCompareProfiles"));
    lProfile->setObjectName(QStringLiteral("lProfile"));
    // A profile's name is the person's own text, never markup; it may shrink to the room left.
    lProfile->setTextFormat(Qt::PlainText);
    lProfile->setMinimumWidth(1);
    row->addWidget(lProfile);
    lProfile->hide();
}

void ProfileButtons::Show(bool open, bool save, bool compare) {
    btnOpenProfile->setVisible(open);
    btnSaveProfile->setVisible(save);
    btnCompareProfiles->setVisible(compare);
}

void ProfileButtons::SetProfile(const QString& name, const QString& state) {
    const QString shown = Isolated(name);
    lProfile->setText(QStringLiteral("%1 (%2)").arg(shown, state));
    lProfile->setToolTip(PlainToolTip(QStringLiteral("Profile: %1 (%2)").arg(shown, state)));
    lProfile->setVisible(!name.isEmpty());
}

} // namespace console
