// The profile keys of the Settings and Setup pages, in the tab row where they cover no setting:
// "Profile: Open <F12>, Save <F11>, Compare <Ctrl+F12>" and the name of the profile in use.
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace console {

class ProfileButtons : public QWidget {
    Q_OBJECT
public:
    explicit ProfileButtons(QWidget* parent = nullptr);

    // Which keys the page in front offers.
    void Show(bool open, bool save, bool compare);
    // "North fence (opened)": a long name is shortened in its middle, so that the row
    // keeps inside the window, and read whole in the tooltip. An empty name hides it. The row
    // is placed again by its owner.
    void SetProfile(const QString& name, const QString& state);

    QPushButton* btnOpenProfile;
    QPushButton* btnSaveProfile;
    QPushButton* btnCompareProfiles;
    QLabel* lProfile;
};

} // namespace console
