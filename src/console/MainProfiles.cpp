// Settings profiles on the Settings and Setup pages: the detector's settings as it reports them
// saved to a file, a file opened into the Settings page as the person's own edit, which only
// Apply sends, and with no detector a profile opened, edited and saved on the same page.
#include "console/Main.h"

#include "catalogue/DateTime.h"
#include "catalogue/DetectorCatalogue.h"
#include "console/CompactComboStyle.h"
#include "console/PageControl.h"
#include "console/ProfileButtons.h"
#include "console/ProfileDialog.h"
#include "console/SettingsBand.h"
#include "console/chart/ChartWidget.h"
#include "profiles/ProfileCompare.h"
#include "profiles/ProfileEdit.h"
#include "profiles/ProfileFile.h"
#include "records/Version.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <array>
#include <filesystem>
#include <system_error>

namespace console {

namespace {

// Beside the settings file, where a site's profiles gather; made when first needed.
QString ProfilesFolder() {
    const QFileInfo settings(QString::fromStdString(records::SettingsFilePath()));
    return settings.absoluteDir().filePath(QStringLiteral("Profiles"));
}

} // namespace

void TfmMain::BuildProfileButtons() {
    profileButtons = new ProfileButtons(pcMain);
    pcMain->SetRowWidget(profileButtons);
    connect(profileButtons->btnOpenProfile, &QPushButton::clicked, this,
            [this] { actOpenProfileExecute(); });
    connect(profileButtons->btnSaveProfile, &QPushButton::clicked, this,
            [this] { actSaveProfileExecute(); });
    connect(profileButtons->btnCompareProfiles, &QPushButton::clicked, this,
            [this] { actCompareProfilesExecute(); });
    ShowProfileButtons();
}

// The Settings page opens and saves, with a detector or a profile to edit; the Setup page saves
// what it edits; with no detector the About page opens a profile, and a key compares two. With
// a detector, Open lists the differences already, and Ctrl+F12 works without a key shown: the
// row keeps its room for the profile's name.
void TfmMain::ShowProfileButtons() {
    const Page page = ActivePage();
    const bool settings = page == Page::Range && (Connected() || office);
    const bool setup = page == Page::Sense && Connected();
    const bool noDetector = ProfilesWithoutDetector();
    profileButtons->Show(settings || noDetector, settings || setup, noDetector);
    pcMain->ShowRowWidget(settings || setup || noDetector);
}

const detlink::DetectorStatus& TfmMain::SettingsGround() const {
    return office ? office->detector : Status();
}

QString TfmMain::AskProfilePath(bool save, const QString& start) {
    QFileDialog dialog(this,
                       save ? QStringLiteral("Save settings profile")
                            : QStringLiteral("Open settings profile"),
                       start, QStringLiteral("Settings profiles (*.ini)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog, !bNativeFileDialogs);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("ini"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

// What the detector reports, never what is typed and unsent; the Setup page saves what it
// edits, the Settings page all of it.
void TfmMain::actSaveProfileExecute() {
    const bool settingsPage = ActivePage() == Page::Range;
    if (settingsPage && office) {
        SaveOfficeProfile();
        return;
    }
    if (!Connected() || (!settingsPage && ActivePage() != Page::Sense))
        return;
    const detlink::DetectorStatus& s = Status();
    profiles::Profile profile = profiles::ProfileOf(s);
    if (!settingsPage) {
        profile.velMin.reset();
        profile.velMax.reset();
        profile.letter.reset();
        profile.address.reset();
        profile.symbol.reset();
        profile.number.reset();
    }
    const std::string now = catalogue::FormatDateAndTime(clock.Now());
    const QString position =
        s.w0.number == catalogue::kNoPosition
            ? QStringLiteral("No position")
            : QString::fromStdString(catalogue::PositionText(s.w0.symbol, s.w0.number));
    const QString suggested =
        position + ' ' + QString::fromStdString(now.substr(0, 10)) + QStringLiteral(".ini");
    const std::optional<QString> folder = ProfilesFolderOrAnother();
    if (!folder)
        return;
    const QString path = AskProfilePath(true, QDir(*folder).filePath(suggested));
    if (path.isEmpty())
        return;
    const QString name = QFileInfo(path).completeBaseName();
    profile.sName = name.toStdString();
    profile.sDate = now;
    const files::WriteOutcome outcome = profiles::SaveProfile(path.toStdString(), profile);
    if (!outcome) {
        ShowNotice(QString::fromStdString(outcome.sError));
        return;
    }
    profileButtons->SetProfile(name, QStringLiteral("saved"));
    ShowProfileButtons();
}

// The Profiles folder, made if need be; when it cannot be, the system's reason and the person's
// choice of another folder (the home folder to start from), or none.
std::optional<QString> TfmMain::ProfilesFolderOrAnother() {
    const QString folder = ProfilesFolder();
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(folder.toStdU16String()), error);
    if (!error)
        return folder;
    QMessageBox box(
        QMessageBox::Warning, QStringLiteral("Save settings profile"),
        QStringLiteral("The folder \"%1\" for settings profiles cannot be made: %2.")
            .arg(QDir::toNativeSeparators(folder), QString::fromLocal8Bit(error.message())),
        QMessageBox::NoButton, this);
    box.setTextFormat(Qt::PlainText);
    QPushButton* another =
        box.addButton(QStringLiteral("Save in another folder"), QMessageBox::AcceptRole);
    box.addButton(QMessageBox::Cancel);
    // Return chooses another folder, Esc gives up.
    box.setDefaultButton(another);
    box.exec();
    if (box.clickedButton() != another)
        return std::nullopt;
    return QDir::homePath();
}

// No detector, at a level with the Settings page: profiles are prepared as at the office.
bool TfmMain::ProfilesWithoutDetector() const {
    return !Connected() && (eAccessLevel == 1 || eAccessLevel == 2) &&
           (ActivePage() == Page::About || ActivePage() == Page::Range);
}

std::optional<TfmMain::ChosenProfile> TfmMain::ChooseProfile() {
    const QString path = AskProfilePath(false, ProfilesFolder());
    if (path.isEmpty())
        return std::nullopt;
    profiles::ProfileLoad load = profiles::LoadProfile(path.toStdString());
    if (!load.sError.empty()) {
        ShowNotice(QString::fromStdString(load.sError));
        return std::nullopt;
    }
    return ChosenProfile{std::move(load.reading), path};
}

void TfmMain::actOpenProfileExecute() {
    if (!(Connected() && ActivePage() == Page::Range) && !ProfilesWithoutDetector())
        return;
    if (const std::optional<ChosenProfile> chosen = ChooseProfile())
        UseChosenProfile(*chosen);
}

// The link goes on while a dialog waits for the person: a detector identified or lost
// meanwhile decides where the chosen profile goes, not the one there when the key was pressed.
void TfmMain::UseChosenProfile(const ChosenProfile& chosen) {
    if (Connected() && ActivePage() == Page::Range) {
        OfferProfile(chosen);
    } else if (ProfilesWithoutDetector()) {
        for (const std::string& ignored : chosen.reading.ignored)
            ShowNotice(
                QStringLiteral("\"%1\": %2: not used")
                    .arg(QFileInfo(chosen.sPath).fileName(), QString::fromStdString(ignored)));
        OpenOfficeProfile(chosen.reading.profile, chosen.sPath);
    } else {
        // No page takes it now (a calibration in front): it waits for the Settings page.
        profileToOffer = chosen;
    }
}

namespace {

// How soon a waiting offer looks again whether the dialog in front of it has closed.
constexpr int kOfferRetryMs = 200;

// Room for a name in a dialog or beside the Settings page's band, whatever its length.
constexpr int kTitleNameWidth = 360;

QString ProfileTitle(const profiles::Profile& p, const QString& fileName,
                     const QFontMetrics& metrics) {
    const QString name = ShownName(p.sName.empty() ? fileName : QString::fromStdString(p.sName),
                                   metrics, kTitleNameWidth);
    const QString model = p.band && p.dev
                              ? QString::fromStdString(catalogue::ModelName(*p.band, *p.dev))
                              : QStringLiteral("model unknown");
    const QString version = p.cs && p.prog
                                ? QStringLiteral("version ") +
                                      QString::fromStdString(catalogue::VersionText(*p.cs, *p.prog))
                                : QStringLiteral("version unknown");
    return QStringLiteral("\"%1\" (%2, %3%4)")
        .arg(name, model, version,
             p.sDate.empty() ? QString() : QStringLiteral(", ") + QString::fromStdString(p.sDate));
}

} // namespace

// Side by side, to read: the detector and a profile, or two profiles when no detector is there.
// The detector's side is taken once the profile is chosen, from what it reports then.
void TfmMain::actCompareProfilesExecute() {
    const auto withDetector = [this] { return Connected() && ActivePage() == Page::Range; };
    if (!withDetector() && !ProfilesWithoutDetector())
        return;
    std::vector<std::pair<profiles::Profile, QString>> sides;
    bool detectorSide = false;
    while (sides.size() < 2) {
        const std::optional<ChosenProfile> chosen = ChooseProfile();
        if (!chosen)
            return;
        sides.emplace_back(chosen->reading.profile,
                           ProfileTitle(chosen->reading.profile,
                                        QFileInfo(chosen->sPath).completeBaseName(),
                                        fontMetrics()));
        detectorSide = sides.size() == 1 && withDetector();
        if (detectorSide)
            sides.emplace(sides.begin(), profiles::ProfileOf(Status()),
                          QStringLiteral("the detector"));
    }
    ProfileFindings findings;
    findings.sTitle = sides[0].second;
    findings.sOtherTitle = sides[1].second;
    if (!detectorSide) {
        findings.sLeftName = "first";
        findings.sRightName = "second";
    }
    findings.differences = profiles::Differences(sides[0].first, sides[1].first);
    ProfileDialog dialog(findings, this);
    dialog.exec();
}

void TfmMain::OfferProfile(const ChosenProfile& chosen) {
    const profiles::Profile detector = profiles::ProfileOf(Status());
    const profiles::ProfileReading& reading = chosen.reading;
    const QString fileName = QFileInfo(chosen.sPath).completeBaseName();
    const profiles::Fitting fitting = profiles::FitToDetector(reading.profile, detector, zoneTable);
    const profiles::Profile& p = reading.profile;
    const QString name = p.sName.empty() ? fileName : QString::fromStdString(p.sName);
    ProfileFindings findings;
    findings.sTitle = ProfileTitle(p, fileName, fontMetrics());
    // What the profile does not hold leaves the detector's value: no difference to take.
    for (const profiles::Difference& d : profiles::Differences(detector, fitting.profile))
        if (!d.bIdentity && d.sRight != profiles::kNoValue)
            findings.differences.push_back(d);
    findings.refused = fitting.refused;
    findings.ignored = reading.ignored;
    findings.sWarning = fitting.sWarning;
    findings.bHoldsSettings = profiles::HoldsSettings(fitting.profile);
    ProfileDialog dialog(findings, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The list holds for the detector it was made for; one lost or changed meanwhile is
    // decided again.
    if (!Connected() || ActivePage() != Page::Range || profiles::ProfileOf(Status()) != detector) {
        UseChosenProfile(chosen);
        return;
    }
    TakeProfile(fitting.profile, dialog.OwnValuesTaken());
    // A file copied and changed under another name keeps the name inside: the book says which
    // file it was.
    const QString booked =
        p.sName.empty() || name == fileName
            ? name
            : QStringLiteral("%1 (file %2)").arg(name, QFileInfo(chosen.sPath).fileName());
    sProfileOpened = booked.toStdString();
    profileButtons->SetProfile(name, QStringLiteral("opened"));
    ShowProfileButtons();
}

// Each value goes into its box as the person would choose it, through the box's own handler:
// the method first, since it decides what the other boxes take. The fitting left in the profile
// only what the page takes for the method, so every value it holds ends up in its box.
void TfmMain::TakeProfile(const profiles::Profile& p, const std::set<std::string>& own) {
    btnCancelRangeClick();
    SettingsBand* b = gbRange;
    const std::array<QComboBox*, 13> boxes = {
        b->cbRegulRange,   b->cbDistRange,     b->cbRangeSens,    b->cbRangePP,   b->cbRangeMP,
        b->cbRangeBP,      b->cbNewMinSpeed,   b->cbNewMaxSpeed,  b->cbNewLetter, b->cbNewAddress,
        b->cbNewPosSymbol, b->cbNewPosNumber1, b->cbNewPosNumber2};
    std::array<int, boxes.size()> before{};
    for (std::size_t i = 0; i < boxes.size(); ++i)
        before[i] = boxes[i]->currentIndex();
    const detlink::DetectorStatus& s = SettingsGround();
    if (p.method) {
        if (const auto position =
                catalogue::SettingsMethodPosition(s.w6.cs, p.method->reg, p.method->ctrl_pp_mp)) {
            b->cbRegulRange->setCurrentIndex(*position);
            cbRegulRangeChange();
        }
    }
    if (p.dist) {
        b->cbDistRange->setCurrentIndex(*p.dist - catalogue::kFirstZoneIndex);
        cbDistRangeChange();
    }
    if (p.senspp && b->cbRegulRange->currentIndex() == catalogue::MethodManual) {
        b->cbRangeSens->setCurrentIndex(*p.senspp);
        cbRangeSensChange();
    }
    for (auto [box, step] : {std::pair{b->cbRangePP, p.senspp}, std::pair{b->cbRangeMP, p.sensmp},
                             std::pair{b->cbRangeBP, p.sensbp}})
        if (step)
            box->setCurrentIndex(*step);
    if (p.velMin)
        b->cbNewMinSpeed->setCurrentIndex(*p.velMin);
    if (p.velMax)
        b->cbNewMaxSpeed->setCurrentIndex(*p.velMax);
    if (own.contains(profiles::kUnitIdName) && p.letter)
        b->cbNewLetter->setCurrentIndex(*p.letter);
    if (own.contains(profiles::kAddressName) && p.address)
        b->cbNewAddress->setCurrentIndex(*p.address - 1);
    if (own.contains(profiles::kPositionName) && p.symbol && p.number) {
        b->cbNewPosSymbol->setCurrentIndex(*p.symbol);
        b->cbNewPosNumber1->setCurrentIndex(*p.number / 10);
        b->cbNewPosNumber2->setCurrentIndex(*p.number % 10);
    }
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i]->currentIndex() != before[i])
            CompactComboStyle::MarkFromProfile(boxes[i], true);
    EnableApplyRange(true);
}

// The page's edit is sent or dropped: no box is marked any more.
void TfmMain::UnmarkProfileBoxes() {
    for (QComboBox* box : gbRange->findChildren<QComboBox*>())
        CompactComboStyle::MarkFromProfile(box, false);
}

} // namespace console

namespace console {

// The page's lists follow the profile's model and version, as they follow a detector's.
void TfmMain::OpenOfficeProfile(const profiles::Profile& profile, const QString& path) {
    office = OfficeProfile{profile, profiles::DetectorOf(profile), path};
    const detlink::DetectorStatus& s = office->detector;
    FillSensitivityLists(catalogue::SensitivityStepCount(s.w6.cs));
    gbRange->SetAddressVisible(catalogue::IsAddressed(s.w6.dev, s.w7.out));
    gbRange->SetPositionVisible(true);
    gbRange->cbNewLetter->setEnabled(catalogue::UnitIdEditable(s.w6.dev));
    const QString title =
        ProfileTitle(profile, QFileInfo(path).completeBaseName(), lOfficeProfile->fontMetrics());
    lOfficeProfile->setText(
        QStringLiteral("Profile %1\n\nNo detector is connected: this page edits the profile.\n"
                       "Save <F11> writes it to a file. Connect a detector to open the "
                       "profile on it, with the list of its differences.")
            .arg(title));
    chRange->hide();
    lOfficeProfile->show();
    // A walk test needs a detector.
    gbTrv->setEnabled(false);
    profileButtons->SetProfile(profile.sName.empty() ? QFileInfo(path).completeBaseName()
                                                     : QString::fromStdString(profile.sName),
                               QStringLiteral("editing"));
    UpdatePageTabs(false);
    if (ActivePage() == Page::Range)
        tsRangeShow();
    else
        SetActivePage(Page::Range);
    ShowProfileButtons();
}

// What Apply would send to the profile's detector is what the person changed.
profiles::Profile TfmMain::OfficeEdit() const {
    return profiles::EditedProfile(
        office->opened, detlink::SettingsApplyCommands(office->detector, RangeSelection()));
}

// Save keeps the profile's name on its own file; a new file names it. The edit is the one in
// front when F11 is pressed: a detector identified while the dialog is open ends the office.
void TfmMain::SaveOfficeProfile() {
    profiles::Profile edited = OfficeEdit();
    const QString opened = office->sPath;
    const QString path = AskProfilePath(true, opened);
    if (path.isEmpty())
        return;
    if (QFileInfo(path) != QFileInfo(opened) || edited.sName.empty())
        edited.sName = QFileInfo(path).completeBaseName().toStdString();
    edited.sDate = catalogue::FormatDateAndTime(clock.Now());
    const files::WriteOutcome outcome = profiles::SaveProfile(path.toStdString(), edited);
    if (!outcome) {
        ShowNotice(QString::fromStdString(outcome.sError));
        return;
    }
    if (!office) {
        // Offered to the detector under the name it now has, if the offer still waits.
        if (profileToOffer)
            profileToOffer = ChosenProfile{{edited, {}, {}}, path};
        return;
    }
    OpenOfficeProfile(edited, path);
    profileButtons->SetProfile(QString::fromStdString(edited.sName), QStringLiteral("saved"));
    ShowProfileButtons();
}

void TfmMain::EndOffice() {
    if (!office)
        return;
    profiles::ProfileReading reading;
    reading.profile = OfficeEdit();
    profileToOffer = ChosenProfile{std::move(reading), office->sPath};
    office.reset();
    lOfficeProfile->hide();
    chRange->show();
    gbTrv->setEnabled(true);
    profileButtons->SetProfile({}, {});
    // Left now, so that the detector's Settings page is shown afresh, with the offer.
    if (ActivePage() == Page::Range)
        SetActivePage(Page::About);
}

// The profile opened without a detector, offered once the detector's page is in front and a
// full cycle has reported every word the comparison reads (its position comes in a word of its
// own); a dialog waits for a person, so never from inside the link cycle that asked for it.
void TfmMain::OfferWaitingProfileLater() {
    if (profileToOffer && linkCycle.KnownInFull() && ActivePage() == Page::Range)
        QTimer::singleShot(0, this, [this] { OfferWaitingProfile(); });
}

void TfmMain::OfferWaitingProfile() {
    if (!profileToOffer || !linkCycle.KnownInFull() || ActivePage() != Page::Range)
        return;
    // A dialog still open (the file dialog through whose wait the detector came) is answered
    // first: the offer follows it instead of opening on top of it, and offers what it left.
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(kOfferRetryMs, this, [this] { OfferWaitingProfile(); });
        return;
    }
    const ChosenProfile waiting = *std::exchange(profileToOffer, std::nullopt);
    OfferProfile(waiting);
}

} // namespace console
