#include "console/ProfileButtons.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace console {

ProfileButtons::ProfileButtons(QWidget* parent)
    : QWidget(parent)
    , btnOpenProfile(new QPushButton(QStringLiteral("Open profile <F12>"), this))
    , btnSaveProfile(new QPushButton(QStringLiteral("Save profile <F11>"), this))
    , lProfile(new QLabel(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 1, 0, 1);
    row->setSpacing(4);
    for (QPushButton* button : {btnOpenProfile, btnSaveProfile}) {
        // The keys act from anywhere on the page; a click leaves the focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        row->addWidget(button);
    }
    btnOpenProfile->setObjectName(QStringLiteral("btnOpenProfile"));
    btnSaveProfile->setObjectName(QStringLiteral("btnSaveProfile"));
    lProfile->setObjectName(QStringLiteral("lProfile"));
    row->addWidget(lProfile);
    lProfile->hide();
}

void ProfileButtons::ShowFor(bool settingsPage) {
    btnOpenProfile->setVisible(settingsPage);
}

void ProfileButtons::SetProfile(const QString& name, const QString& state) {
    // What the tab row has room for beside the two buttons at the window's smallest width.
    constexpr int kNameCharacters = 14;
    const QFontMetrics metrics = lProfile->fontMetrics();
    const QString shown =
        metrics.elidedText(name, Qt::ElideMiddle, metrics.averageCharWidth() * kNameCharacters);
    lProfile->setText(QStringLiteral("Profile: %1 (%2)").arg(shown, state));
    lProfile->setToolTip(QStringLiteral("Profile: %1 (%2)").arg(name, state));
    lProfile->setVisible(!name.isEmpty());
}

} // namespace console
