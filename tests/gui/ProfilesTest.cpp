// Settings profiles in the window: F11 saves what the detector reports, F12 opens a profile
// into the Settings page as the person's edit (the differences listed first, each detector's own
// values only when ticked, what the model cannot take left out), and nothing is sent before
// Apply.
#include "ConsoleFixture.h"
#include "DialogAnswers.h"

#include "catalogue/DetectorCatalogue.h"
#include "console/CompactComboStyle.h"
#include "console/PageControl.h"
#include "console/PageTabBar.h"
#include "console/ProfileButtons.h"
#include "console/ProfileDialog.h"
#include "console/SettingsBand.h"
#include "profiles/ProfileFile.h"
#include "profiles/ProfileText.h"
#include "reports/SiteBook.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace console {
namespace {

// Each test starts from one cycle of Detector() on the working page, with files placed in the
// fixture's directory.
class Profiles : public ConsoleFixture {
protected:
    // Native file dialogs are turned off, so that the dialog handed to a test callback is a Qt
    // widget it can cast to QFileDialog. The fixture's setup runs first because it creates the
    // window used here.
    void SetUp() override {
        ConsoleFixture::SetUp();
        window->bNativeFileDialogs = false;
        SendCycle(Detector());
        Drain();
        ASSERT_EQ(window->ActivePage(), WorkingPage());
    }
    // The page the access level works on.
    virtual Page WorkingPage() const { return Page::Range; }

    QString InFolder(const QString& name) const { return directory.filePath(name); }
    const SettingsBand* Band() const { return window->gbRange; }
    // A box counts as marked when CompactComboStyle reports that its value came from a profile.
    static bool Marked(const QComboBox* box) { return CompactComboStyle::FromProfile(box); }
    // The share of a box's drawn pixels that are yellow, as a screenshot shows it.
    static double YellowShare(QComboBox* box) {
        const QImage picture = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int yellow = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QColor colour(picture.pixel(x, y));
                yellow +=
                    colour.red() > 200 && colour.green() > 190 && colour.blue() < colour.red() - 30;
            }
        return double(yellow) / (picture.width() * picture.height());
    }
};

TEST_F(Profiles, F11SavesWhatTheDetectorReportsNotWhatIsTypedAndUnsent) {
    // This choice is typed but never sent, so the saved file must still hold the detector's
    // vel_max.
    Choose(window->gbRange->cbNewMaxSpeed, 3); // typed, not sent
    ChooseFile(InFolder("Profiles/North fence.ini"));
    window->actSaveProfile->trigger();

    const profiles::ProfileLoad load =
        profiles::LoadProfile(InFolder("Profiles/North fence.ini").toStdString());
    ASSERT_EQ(load.sError, "");
    // The expected profile is ProfileOf(Detector()) with the name taken from the file name without
    // its extension. The date is copied from the file, because it is set when the file is saved.
    EXPECT_EQ(load.reading.profile, [&] {
        profiles::Profile expected = profiles::ProfileOf(Detector());
        expected.sName = "North fence";
        expected.sDate = load.reading.profile.sDate;
        return expected;
    }());
    EXPECT_EQ(load.reading.profile.velMax, Detector().w5.vel_max);
    EXPECT_EQ(window->profileButtons->lProfile->text(), "North fence (saved)");
    // Saving arms no command slots.
    EXPECT_TRUE(ArmedSlots().empty());
}

TEST_F(Profiles, F11SuggestsThePositionAndDateInTheProfilesFolderBesideTheSettingsFile) {
    QString suggested;
    // Records the file name offered and rejects, so nothing is written. The Profiles folder must
    // already exist by the time the dialog opens.
    OnNextDialog([&suggested](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        ASSERT_NE(files, nullptr);
        suggested = files->selectedFiles().value(0);
        files->reject();
    });
    window->actSaveProfile->trigger();
    EXPECT_TRUE(QDir(InFolder("Profiles")).exists());
    // The offered name starts with the detector's position C07 followed by a space, and ends in
    // .ini.
    EXPECT_TRUE(suggested.startsWith(InFolder("Profiles/C07 "))) << suggested.toStdString();
    EXPECT_TRUE(suggested.endsWith(".ini")) << suggested.toStdString();
}

// The folder cannot be made (a file holds its name, as a read-only working folder would refuse
// it): the system's reason is said, and Return goes on to another folder.
TEST_F(Profiles, F11WhereTheProfilesFolderCannotBeMadeSaysWhyAndOffersAnother) {
    // A plain file named Profiles takes the folder's name, so the folder cannot be created.
    QFile blocking(InFolder("Profiles"));
    ASSERT_TRUE(blocking.open(QIODevice::WriteOnly));
    blocking.close();
    QString said;
    QString started;
    // The file dialog's callback is set before Return is pressed on the message box, because
    // pressing Return leads on to that dialog.
    OnNextDialog([&](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        ASSERT_NE(box, nullptr);
        said = box->text();
        OnNextDialog([&](QWidget* next) {
            auto* files = qobject_cast<QFileDialog*>(next);
            ASSERT_NE(files, nullptr);
            started = files->directory().absolutePath();
            files->selectFile(InFolder("elsewhere.ini"));
            // QFileDialog::accept is protected, so it is called through QDialog.
            static_cast<QDialog*>(files)->accept();
        });
        QTest::keyClick(box, Qt::Key_Return);
    });
    window->actSaveProfile->trigger();
    EXPECT_TRUE(said.startsWith("The folder \"" + QDir::toNativeSeparators(InFolder("Profiles")) +
                                "\" for settings profiles cannot be made: "))
        << said.toStdString();
    // Needs at least three characters after "made: ", the reason the system gives.
    EXPECT_GT(said.size(), said.indexOf("made: ") + 8) << "with the system's reason";
    // The other folder offered is the home folder.
    EXPECT_EQ(started, QDir::homePath());
    EXPECT_EQ(profiles::LoadProfile(InFolder("elsewhere.ini").toStdString()).sError, "");
}

TEST_F(Profiles, F12ListsTheDifferencesAndTakesTheSharedValuesAndOnlyTheTickedOwnOnes) {
    // The profile differs from the detector in zone length, Vmax, position and unit letter.
    profiles::Profile profile = profiles::ProfileOf(Detector());
    profile.sName = "North fence";
    profile.dist = 11;  // 100 m
    profile.velMax = 3; // 10 m/s
    profile.symbol = 1; // B12
    profile.number = 12;
    profile.letter = 3; // Unit ID 4
    ASSERT_TRUE(profiles::SaveProfile(InFolder("north.ini").toStdString(), profile).bWritten);

    QStringList listed;
    ChooseFile(InFolder("north.ini"), [&listed](QWidget* dialog) {
        auto* offer = qobject_cast<ProfileDialog*>(dialog);
        ASSERT_NE(offer, nullptr);
        for (int row = 0; row < offer->lbDifferences->count(); ++row) {
            QListWidgetItem* item = offer->lbDifferences->item(row);
            listed << item->text();
            // Only the Position row is ticked. Shared values are taken whether or not they are
            // ticked, and each detector's own values only when ticked.
            if (item->text().startsWith("Position"))
                item->setCheckState(Qt::Checked);
        }
        offer->accept();
    });
    window->actOpenProfile->trigger();

    // The Unit ID differs too but is not listed, and the letter box keeps the detector's value,
    // since this model keeps its own letter.
    EXPECT_EQ(listed, QStringList({"Zone length, m: detector 150, profile 100",
                                   "Vmax, m/s: detector 6, profile 10",
                                   "Position: detector C07, profile B12"}));
    const SettingsBand* b = Band();
    EXPECT_EQ(b->cbDistRange->currentText(), "100");
    EXPECT_EQ(b->cbNewMaxSpeed->currentText(), "10");
    EXPECT_EQ(b->cbNewPosSymbol->currentText() + b->cbNewPosNumber1->currentText() +
                  b->cbNewPosNumber2->currentText(),
              "B12");
    EXPECT_EQ(b->cbNewLetter->currentIndex(), Detector().w6.letter) << "this model keeps its own";
    // The five boxes whose values came from the profile are marked; the min speed box, which the
    // profile left as the detector's, is not.
    for (const QComboBox* box : {b->cbDistRange, b->cbNewMaxSpeed, b->cbNewPosSymbol,
                                 b->cbNewPosNumber1, b->cbNewPosNumber2})
        EXPECT_TRUE(Marked(box)) << box->objectName().toStdString();
    EXPECT_FALSE(Marked(b->cbNewMinSpeed));
    EXPECT_EQ(window->profileButtons->lProfile->text(), "North fence (opened)");
    // Nothing is sent until Apply.
    EXPECT_TRUE(ArmedSlots().empty());
    // Nothing is armed yet, but Apply is enabled for the edit the profile made.
    EXPECT_TRUE(b->btnApplyRange->isEnabled());

    // Apply arms the slots and clears the marking.
    window->actApply->trigger();
    EXPECT_FALSE(ArmedSlots().empty());
    EXPECT_FALSE(Marked(b->cbDistRange));
}

TEST_F(Profiles, TheChangeTheDetectorConfirmsIsBookedWithTheProfilesName) {
    profiles::Profile profile = profiles::ProfileOf(Detector());
    profile.sName = "North fence";
    profile.velMax = 3;
    ASSERT_TRUE(profiles::SaveProfile(InFolder("north.ini").toStdString(), profile).bWritten);
    ChooseFile(InFolder("north.ini"),
               [](QWidget* dialog) { qobject_cast<QDialog*>(dialog)->accept(); });
    window->actOpenProfile->trigger();
    window->actApply->trigger();
    // After Apply, the label adds the file name and "(sent)".
    EXPECT_EQ(window->profileButtons->lProfile->text(), "North fence (file north.ini) (sent)");

    // The detector confirms the change by reporting the profile's vel_max of 3.
    detlink::DetectorStatus changed = Detector();
    changed.w5.vel_max = 3;
    SendCycle(changed);
    Drain();
    QFile book(InFolder(reports::kSiteBookFileName));
    ASSERT_TRUE(book.open(QIODevice::ReadOnly));
    // The site book's last line records the confirmation with the profile name and its file name.
    // The line before it ends in an empty name field.
    const QList<QByteArray> lines = book.readAll().trimmed().split('\n');
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines.back().contains(",Settings confirmed,")) << lines.back().toStdString();
    // The file's name beside the one inside it, which a copy under another name keeps.
    EXPECT_TRUE(lines.back().trimmed().endsWith(",North fence (file north.ini)"))
        << lines.back().toStdString();
    EXPECT_TRUE(lines[lines.size() - 2].trimmed().endsWith(",")) << "the identification names none";
}

TEST_F(Profiles, WhatTheModelCannotTakeIsNamedAndLeftAsTheDetectorHasIt) {
    profiles::Profile profile = profiles::ProfileOf(Detector());
    profile.dev = 3;   // from a model with a longer list
    profile.dist = 31; // 300 m; this detector's list ends earlier
    profile.prog = 4;  // newer firmware
    ASSERT_TRUE(profiles::SaveProfile(InFolder("long.ini").toStdString(), profile).bWritten);
    const detlink::DetectorStatus detector = [] {
        detlink::DetectorStatus d = Detector();
        d.w6.dev = 3; // Orvel 10 (50m): 5 zone lengths
        d.w4.dist = 4;
        return d;
    }();
    SendCycle(detector);
    Drain();
    // Cancel reloads the boxes from the cycle just sent, so the dialog compares the profile
    // against those values.
    window->btnCancelRangeClick();

    QString shown;
    ChooseFile(InFolder("long.ini"), [&shown](QWidget* dialog) {
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            shown += label->text() + "\n";
        qobject_cast<QDialog*>(dialog)->accept();
    });
    window->actOpenProfile->trigger();
    // The dialog names the zone length the model cannot offer and the firmware mismatch. The box
    // keeps the detector's value and stays unmarked.
    EXPECT_TRUE(shown.contains("Zone length 300 m: the Orvel 10 (50m) offers 10 to 50 m"))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains("newer than this detector's 1.3")) << shown.toStdString();
    EXPECT_EQ(Band()->cbDistRange->currentText(), "30");
    EXPECT_FALSE(Marked(Band()->cbDistRange));
}

// Under Manual the page does not set the zone length: the dialog says so, and Apply leaves the
// detector's.
TEST_F(Profiles, AManualProfileOnADetectorInAutoListsItsZoneLengthAsNotTaken) {
    detlink::DetectorStatus at90 = Detector();
    // This detector reports a zone length of 10, which the box shows as 90.
    at90.w4.dist = 10;
    SendCycle(at90);
    Drain();
    window->btnCancelRangeClick();
    profiles::Profile profile = profiles::ProfileOf(at90);
    // Manual comes with a different zone length and all three thresholds set to 4.
    profile.method = catalogue::Method{catalogue::RegManual, 0};
    profile.dist = 6; // 50 m
    profile.senspp = profile.sensmp = profile.sensbp = 4;
    ASSERT_TRUE(profiles::SaveProfile(InFolder("manual.ini").toStdString(), profile).bWritten);

    QStringList listed;
    QString shown;
    ChooseFile(InFolder("manual.ini"), [&](QWidget* dialog) {
        auto* offer = qobject_cast<ProfileDialog*>(dialog);
        ASSERT_NE(offer, nullptr);
        for (int row = 0; row < offer->lbDifferences->count(); ++row)
            listed << offer->lbDifferences->item(row)->text();
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            shown += label->text() + "\n";
        offer->accept();
    });
    window->actOpenProfile->trigger();

    EXPECT_TRUE(listed.contains("Setup method: detector Auto, profile Manual"))
        << listed.join("/").toStdString();
    // The zone length differs but is left out of the list; a label explains why instead.
    EXPECT_TRUE(listed.filter("Zone length").isEmpty()) << listed.join("/").toStdString();
    EXPECT_TRUE(shown.contains(
        "Zone length 50 m: under Manual the Settings page does not set the zone length"))
        << shown.toStdString();
    // The method and sensitivity are taken, while the zone length stays at the detector's 90.
    EXPECT_EQ(Band()->cbRegulRange->currentIndex(), catalogue::MethodManual);
    EXPECT_EQ(Band()->cbDistRange->currentText(), "90");
    EXPECT_EQ(Band()->cbRangeSens->currentIndex(), 4);
    window->actApply->trigger();
    // Command 2 carries Manual with the detector's zone length of 10, not the profile's 6, and
    // command 0 carries the threshold of 4.
    EXPECT_EQ(window->Cmd(2).bSend, true);
    const detlink::Command2Fields sent = detlink::DecodeCommand2(Slot(2).Bytes);
    EXPECT_EQ(sent.reg, catalogue::RegManual);
    EXPECT_EQ(sent.dist, 10);
    EXPECT_EQ(detlink::DecodeCommand0(Slot(0).Bytes).senspp, 4);
}

TEST_F(Profiles, CancelReturnsTheBoxesToTheDetectorAndForgetsTheProfile) {
    profiles::Profile profile = profiles::ProfileOf(Detector());
    profile.velMin = 3;
    ASSERT_TRUE(profiles::SaveProfile(InFolder("slow.ini").toStdString(), profile).bWritten);
    ChooseFile(InFolder("slow.ini"),
               [](QWidget* dialog) { qobject_cast<QDialog*>(dialog)->accept(); });
    window->actOpenProfile->trigger();
    ASSERT_TRUE(Marked(Band()->cbNewMinSpeed));

    window->btnCancelRangeClick();
    EXPECT_EQ(Band()->cbNewMinSpeed->currentIndex(), Detector().w5.vel_min);
    EXPECT_FALSE(Marked(Band()->cbNewMinSpeed));
    // Cancel also hides the profile label.
    EXPECT_TRUE(window->profileButtons->lProfile->isHidden());
}

// Windows' own style draws a box from its theme, whatever the box's palette says: the marking
// is seen in every style the build has.
TEST_F(Profiles, AValueTakenFromAProfileIsDrawnYellowInEveryStyleUntilCancelled) {
    profiles::Profile profile = profiles::ProfileOf(Detector());
    profile.velMin = 3;
    ASSERT_TRUE(profiles::SaveProfile(InFolder("slow.ini").toStdString(), profile).bWritten);
    ChooseFile(InFolder("slow.ini"),
               [](QWidget* dialog) { qobject_cast<QDialog*>(dialog)->accept(); });
    window->actOpenProfile->trigger();
    window->show();
    QComboBox* taken = Band()->cbNewMinSpeed;
    QComboBox* kept = Band()->cbNewMaxSpeed;
    // The band's boxes share one narrow-arrow style over the platform's.
    auto* style = qobject_cast<QProxyStyle*>(taken->style());
    ASSERT_NE(style, nullptr);
    for (const QString& key : QStyleFactory::keys()) {
        style->setBaseStyle(QStyleFactory::create(key));
        // The taken box must be more than 30% yellow, and the kept box not yellow at all.
        EXPECT_GT(YellowShare(taken), 0.3) << key.toStdString();
        EXPECT_EQ(YellowShare(kept), 0) << key.toStdString();
    }
    window->btnCancelRangeClick();
    EXPECT_EQ(YellowShare(taken), 0);
}

TEST_F(Profiles, AProfileOfValuesNoneOfWhichIsUsedIsNotSaidToBeHeldAlready) {
    // The profile holds only identification fields copied from the detector, so it matches the
    // model. The settings appended after it are values the detector cannot take.
    profiles::Profile identity;
    const profiles::Profile detector = profiles::ProfileOf(Detector());
    identity.band = detector.band;
    identity.dev = detector.dev;
    identity.cs = detector.cs;
    identity.prog = detector.prog;
    QFile file(InFolder("invalid.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(profiles::ProfileText(identity)) +
               "[Settings]\r\nVmax=11\r\nZoneLength=15\r\n");
    file.close();
    QString shown;
    ChooseFile(InFolder("invalid.ini"), [&shown](QWidget* dialog) {
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            shown += label->text() + "\n";
        qobject_cast<QDialog*>(dialog)->reject();
    });
    window->actOpenProfile->trigger();
    // A file with no usable setting is reported as holding none and names the rejected Vmax=11,
    // rather than claiming the detector already holds it.
    EXPECT_FALSE(shown.contains("already holds")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("the profile holds no setting the detector can take"))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains("Vmax=11 is not one of")) << shown.toStdString();
}

// A name of 3,000 characters with a right-to-left override in it: shortened in its middle, and
// turning nothing after it.
TEST_F(Profiles, AHostileNameKeepsTheDialogOnTheScreenAndItsTextInOrder) {
    profiles::Profile profile = profiles::ProfileOf(Detector());
    // The name is 3,000 'x' characters, then U+202E, then "abc".
    profile.sName = QString(QString(3000, 'x') + QChar(0x202E) + "abc").toStdString();
    profile.velMax = 3;
    ASSERT_TRUE(profiles::SaveProfile(InFolder("long.ini").toStdString(), profile).bWritten);
    int width = 0;
    int buttonsRight = 0;
    QString title;
    // Records the dialog width, the right edge of its rightmost button and the first label's text,
    // then rejects the dialog so nothing is taken.
    ChooseFile(InFolder("long.ini"), [&](QWidget* dialog) {
        width = dialog->width();
        for (const QPushButton* button : dialog->findChildren<QPushButton*>())
            buttonsRight =
                std::max(buttonsRight, button->mapTo(dialog, button->rect().topRight()).x());
        title = dialog->findChildren<QLabel*>().value(0)->text();
        qobject_cast<QDialog*>(dialog)->reject();
    });
    window->actOpenProfile->trigger();
    // The dialog is at most 1280 pixels wide, with all its buttons inside it.
    EXPECT_LE(width, 1280);
    EXPECT_LT(buttonsRight, width);
    // The override ends with the name: first strong isolate, the name, pop directional isolate.
    const qsizetype open = title.indexOf(QChar(0x2068));
    const qsizetype override = title.indexOf(QChar(0x202E));
    const qsizetype close = title.indexOf(QChar(0x2069));
    EXPECT_TRUE(open >= 0 && open < override && override < close) << title.toStdString();
    // After the isolate closes, the title goes on with the closing quote and the model name in
    // normal order.
    EXPECT_TRUE(title.mid(close + 1).startsWith("\" (Orvel")) << title.toStdString();
}

TEST_F(Profiles, AFileThatIsNoProfileIsSaidAndChangesNothing) {
    QFile file(InFolder("notes.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Notes]\nText=hello\n");
    file.close();
    ChooseFile(InFolder("notes.ini"));
    window->actOpenProfile->trigger();
    // A file with no profile in it raises an error notice, marks no box and leaves Apply disabled.
    EXPECT_TRUE(window->errorNotice != nullptr);
    EXPECT_FALSE(Marked(Band()->cbDistRange));
    EXPECT_FALSE(Band()->btnApplyRange->isEnabled());
}

// The simple access level: the Setup page saves what it sets, and opens nothing.
class SetupProfiles : public Profiles {
protected:
    // Access level 0 is the simple level.
    int StartAccessLevel() const override { return 0; }
    Page WorkingPage() const override { return Page::Sense; }
};

TEST_F(SetupProfiles, F11SavesTheMethodZoneAndThresholdsOnly) {
    // At this level the row shows the save key but not the open key.
    EXPECT_TRUE(window->profileButtons->isVisible());
    EXPECT_FALSE(window->profileButtons->btnOpenProfile->isVisible());
    ChooseFile(InFolder("setup.ini"));
    window->actSaveProfile->trigger();
    const profiles::ProfileLoad load = profiles::LoadProfile(InFolder("setup.ini").toStdString());
    ASSERT_EQ(load.sError, "");
    const profiles::Profile& p = load.reading.profile;
    EXPECT_EQ(p.dist, Detector().w4.dist);
    EXPECT_EQ(p.senspp, Detector().w3.senspp);
    EXPECT_TRUE(p.method.has_value());
    // Speeds, letter, address and position all read as false, because only the method, zone length
    // and thresholds are saved.
    EXPECT_FALSE(p.velMax || p.velMin || p.letter || p.address || p.symbol || p.number);

    // Nothing to open here: F12 opens no dialog (one would stop this test).
    window->actOpenProfile->trigger();
}

TEST_F(Profiles, TheKeysShowInTheTabRowOnTheSettingsPage) {
    const ProfileButtons* row = window->profileButtons;
    EXPECT_TRUE(row->isVisible());
    EXPECT_TRUE(row->btnOpenProfile->isVisible());
    // Each button's caption shows the shortcut of its action.
    EXPECT_EQ(CaptionKey(row->btnSaveProfile), window->actSaveProfile->shortcut());
    EXPECT_EQ(CaptionKey(row->btnOpenProfile), window->actOpenProfile->shortcut());
    // Right of the last tab, clear of it.
    const QTabBar* bar = window->pcMain->TabBar();
    // The row's left edge lies past the right edge of the last tab.
    EXPECT_GT(row->geometry().left(), bar->tabRect(bar->count() - 1).right());
    // A long name is shortened, the row staying inside the window, and read whole in a tooltip.
    const QString name = "North fence, zones 1 to 20 between the gate and the corner";
    // A long name is set and the row is shown again, so its geometry is laid out for that name.
    window->profileButtons->SetProfile(name, "opened");
    window->pcMain->ShowRowWidget(true);
    EXPECT_LE(row->geometry().right(), window->pcMain->width());
    EXPECT_EQ(row->lProfile->toolTip(), "Profile: " + name + " (opened)");
    // On the TuneUp page the row is hidden.
    window->SetActivePage(Page::TuneUp);
    EXPECT_FALSE(row->isVisible());
}

} // namespace
} // namespace console
