// What opening a profile would change on the Settings page, asked before anything changes:
// each value that differs from the detector, what the detector cannot take and why, and each of
// the detector's own values to be taken only when the person ticks it. Or, to compare, two
// profiles or a profile and the detector side by side, to read only.
#pragma once

#include "profiles/ProfileCompare.h"

#include <QDialog>

#include <set>
#include <string>
#include <vector>

class QListWidget;

namespace console {

struct ProfileFindings {
    QString sTitle; // "North fence" (Orvel 24, version 1.3, 2026-12-12 10:15:00)
    // To compare: what the second side is ("the detector", or the second profile's title);
    // empty when the profile is offered to the detector.
    QString sOtherTitle;
    // How each line names its two sides: "Vmax: detector 6, profile 8".
    std::string sLeftName = "detector";
    std::string sRightName = "profile";
    std::vector<profiles::Difference> differences;
    std::vector<std::string> refused; // the model's and version's refusals
    std::vector<std::string> ignored; // values of the file that were not used
    std::string sWarning;
    // The profile offered holds a setting the detector can take, changed or not.
    bool bHoldsSettings = true;
};

class ProfileDialog : public QDialog {
    Q_OBJECT
public:
    ProfileDialog(const ProfileFindings& findings, QWidget* parent = nullptr);

    // The detector's own values the person ticked, by their names ("Position", "Unit ID").
    std::set<std::string> OwnValuesTaken() const;

    QListWidget* lbDifferences;

private:
    std::vector<profiles::Difference> differences;
};

} // namespace console
