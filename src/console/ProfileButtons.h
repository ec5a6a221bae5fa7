// The profile keys of the Settings and Setup pages, in the tab row where they cover no setting:
// "Profile: Open <F12>, Save <F11>, Compare <Ctrl+F12>" and the name of the profile in use.
#pragma once

#include <QWidget>

class QFontMetrics;
class QLabel;
class QPushButton;

namespace console {

// A name a person or a file gave, to be shown inside other text: shortened in its middle to
// `width` pixels, and isolated when it holds right-to-left or direction-changing characters,
// so that a U+202E in it turns nothing that follows it.
QString ShownName(const QString& name, const QFontMetrics& metrics, int width);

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
