// Profiles with no detector: with no port at all, a profile is opened into the Settings page,
// edited and saved, and reads back as edited; a detector connected afterwards is offered the
// profile as edited; two profiles are compared side by side.
#include "ConsoleFixture.h"
#include "DialogAnswers.h"

#include "catalogue/DetectorCatalogue.h"
#include "console/ErrorNotice.h"
#include "console/PageControl.h"
#include "console/ProfileButtons.h"
#include "console/ProfileDialog.h"
#include "console/SettingsBand.h"
#include "console/chart/ChartWidget.h"
#include "profiles/ProfileFile.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace console {
namespace {

class OfficeProfiles : public ConsoleFixture {
protected:
    void BeforeStart() override { port.ports = {}; }
    void SetUp() override {
        ConsoleFixture::SetUp();
        window->bNativeFileDialogs = false;
        opened = profiles::ProfileOf(Detector());
        opened.sName = "North fence";
        opened.sDate = "2026-12-12 10:15:00";
        opened.velMax = 3; // 10 m/s
        ASSERT_TRUE(profiles::SaveProfile(InFolder("north.ini").toStdString(), opened).bWritten);
    }
    QString InFolder(const QString& name) const { return directory.filePath(name); }
    const SettingsBand* Band() const { return window->gbRange; }
    void OpenInOffice(const QString& name) {
        ChooseFile(InFolder(name));
        window->actOpenProfile->trigger();
    }
    profiles::Profile Read(const QString& name) const {
        const profiles::ProfileLoad load = profiles::LoadProfile(InFolder(name).toStdString());
        EXPECT_EQ(load.sError, "");
        return load.reading.profile;
    }
    // Each line of the next list of differences, then its dialog closed with `accept`.
    static void ReadList(QStringList& lines, QString& title, bool accept) {
        auto* poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, [poll, &lines, &title, accept] {
            auto* dialog = qobject_cast<ProfileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            poll->deleteLater();
            poll->stop();
            for (int row = 0; row < dialog->lbDifferences->count(); ++row)
                lines << dialog->lbDifferences->item(row)->text();
            title = dialog->windowTitle();
            if (accept)
                dialog->accept();
            else
                dialog->reject();
        });
        poll->start(5);
    }
    profiles::Profile opened;
};

TEST_F(OfficeProfiles, WithNoPortAProfileIsOpenedEditedAndSavedAndReadsBackAsEdited) {
    ASSERT_EQ(window->ActivePage(), Page::About);
    const ProfileButtons* row = window->profileButtons;
    EXPECT_TRUE(row->btnOpenProfile->isVisible());
    EXPECT_TRUE(row->btnCompareProfiles->isVisible());
    EXPECT_FALSE(row->btnSaveProfile->isVisible());
    EXPECT_EQ(CaptionKey(row->btnCompareProfiles), window->actCompareProfiles->shortcut());
    OpenInOffice("north.ini");

    ASSERT_EQ(window->ActivePage(), Page::Range);
    EXPECT_TRUE(TabCaptions().contains("Settings <F3>"));
    const SettingsBand* b = Band();
    // The lists follow the profile's model; the boxes show its values.
    EXPECT_EQ(b->cbDistRange->count(), catalogue::ZoneLengthCount(*opened.dev));
    EXPECT_EQ(b->cbDistRange->currentText(), "150");
    EXPECT_EQ(b->cbNewMaxSpeed->currentText(), "10");
    EXPECT_EQ(b->cbNewPosSymbol->currentText() + b->cbNewPosNumber1->currentText() +
                  b->cbNewPosNumber2->currentText(),
              "C07");
    EXPECT_TRUE(row->btnSaveProfile->isVisible());
    EXPECT_TRUE(window->lOfficeProfile->isVisible());
    EXPECT_TRUE(window->lOfficeProfile->text().contains("\"North fence\""));
    EXPECT_EQ(window->profileButtons->lProfile->text(), "North fence (editing)");

    Choose(window->gbRange->cbNewMinSpeed, 2);
    Choose(window->gbRange->cbDistRange, 9); // 100 m
    // Nothing to send it to: F11 saves it.
    EXPECT_FALSE(b->btnApplyRange->isEnabled());
    window->actApply->trigger();
    EXPECT_TRUE(ArmedSlots().empty());
    ChooseFile(InFolder("north-edited.ini"));
    window->actSaveProfile->trigger();

    const profiles::Profile saved = Read("north-edited.ini");
    profiles::Profile expected = opened;
    expected.sName = "north-edited";
    expected.sDate = saved.sDate;
    expected.velMin = 2;
    expected.dist = 11;
    // In Auto the zone length gives the thresholds, as it does on a detector.
    expected.senspp = saved.senspp;
    expected.sensmp = saved.sensmp;
    expected.sensbp = saved.sensbp;
    EXPECT_EQ(saved, expected);
    EXPECT_NE(saved.sDate, opened.sDate);
    EXPECT_EQ(window->profileButtons->lProfile->text(), "north-edited (saved)");

    // Opened again and saved untouched, it is the same profile.
    OpenInOffice("north-edited.ini");
    ChooseFile(InFolder("north-again.ini"));
    window->actSaveProfile->trigger();
    profiles::Profile again = Read("north-again.ini");
    again.sName = saved.sName;
    again.sDate = saved.sDate;
    EXPECT_EQ(again, saved);
}

// Saved from a detector whose thresholds are not the table's for its zone: the page shows the
// profile's steps, not the table's, and an untouched save gives them back.
TEST_F(OfficeProfiles, AnAutoProfileWithItsOwnThresholdsSavesUntouchedAsItWas) {
    profiles::Profile own = opened;
    ASSERT_EQ(own.method, (catalogue::Method{catalogue::RegAuto, 0}));
    own.senspp = 3;
    own.sensmp = 5;
    own.sensbp = 9;
    ASSERT_TRUE(profiles::SaveProfile(InFolder("own.ini").toStdString(), own).bWritten);
    OpenInOffice("own.ini");
    EXPECT_EQ(Band()->cbRangePP->currentIndex(), 3);
    ChooseFile(InFolder("own-saved.ini"));
    window->actSaveProfile->trigger();
    profiles::Profile saved = Read("own-saved.ini");
    saved.sName = own.sName;
    saved.sDate = own.sDate;
    EXPECT_EQ(saved, own);
}

TEST_F(OfficeProfiles, TheTabRowIsPlacedAgainForTheSavedName) {
    OpenInOffice("north.ini");
    ChooseFile(InFolder("north fence by the gate.ini"));
    window->actSaveProfile->trigger();
    const ProfileButtons* row = window->profileButtons;
    ASSERT_EQ(row->lProfile->text(), "north fence by the gate (saved)");
    // Placed for the text it shows now, not for the longer "(editing)" before it.
    EXPECT_EQ(row->width(), row->sizeHint().width());
}

// Each label and tooltip under `root` that shows `text` shows it as it is, not as markup.
void ExpectShownPlain(const QWidget* root, const QString& text) {
    int seen = 0;
    QList<const QWidget*> widgets{root};
    for (const QWidget* widget : root->findChildren<QWidget*>())
        widgets << widget;
    for (const QWidget* widget : widgets) {
        const auto* label = qobject_cast<const QLabel*>(widget);
        if (label && label->text().contains(text)) {
            ++seen;
            EXPECT_TRUE(
                label->textFormat() == Qt::PlainText ||
                (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(label->text())))
                << label->text().toStdString();
        }
        if (widget->toolTip().contains(text)) {
            ++seen;
            EXPECT_FALSE(Qt::mightBeRichText(widget->toolTip())) << widget->toolTip().toStdString();
        }
        if (widget->toolTip().contains(text.toHtmlEscaped()))
            ++seen;
    }
    EXPECT_GT(seen, 0) << "nothing under " << root->metaObject()->className() << " shows it";
}

TEST_F(OfficeProfiles, NamesAndPathsAreShownAsTheyAreNotAsMarkup) {
    const QString markup = "=SUM(1;2)+@x <b>bold</b>";
    profiles::Profile named = opened;
    named.sName = markup.toStdString();
    ASSERT_TRUE(profiles::SaveProfile(InFolder("markup.ini").toStdString(), named).bWritten);
    OpenInOffice("markup.ini");
    ExpectShownPlain(window.get(), markup);

    // The name as a file name: its slash names a folder that is not there.
    ChooseFile(InFolder(markup + ".ini"));
    window->actSaveProfile->trigger();
    ASSERT_NE(window->errorNotice, nullptr);
    ExpectShownPlain(window->errorNotice, "<b>bold<");

    ChooseFile(InFolder("markup.ini"), [&](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        ASSERT_NE(files, nullptr);
        OnNextDialog([&](QWidget* comparison) {
            ExpectShownPlain(comparison, markup);
            qobject_cast<QDialog*>(comparison)->reject();
        });
        files->selectFile(InFolder("north.ini"));
        static_cast<QDialog*>(files)->accept();
    });
    window->actCompareProfiles->trigger();
}

// A port with no detector on it yet.
class OfficeThenDetector : public OfficeProfiles {
protected:
    void BeforeStart() override {}
};

TEST_F(OfficeThenDetector, ADetectorConnectedAfterwardsIsOfferedTheProfileAsEdited) {
    OpenInOffice("north.ini");
    Choose(window->gbRange->cbNewMinSpeed, 2);

    QStringList lines;
    QString title;
    ReadList(lines, title, true);
    SendCycle(Detector());
    Drain();
    // The offer waits for the window's own loop, outside the link cycle.
    QApplication::processEvents();
    QTest::qWait(50);

    EXPECT_EQ(title, "Differences from the profile");
    EXPECT_EQ(lines.join(" / ").toStdString(),
              "Vmin, m/s: detector 0.2, profile 0.3 / Vmax, m/s: detector 6, profile 10");
    EXPECT_FALSE(window->lOfficeProfile->isVisible());
    EXPECT_EQ(Band()->cbNewMaxSpeed->currentText(), "10");
    EXPECT_TRUE(Band()->btnApplyRange->isEnabled());
    EXPECT_TRUE(ArmedSlots().empty()) << "nothing is sent before Apply";
    window->actApply->trigger();
    EXPECT_EQ(ArmedSlots(), std::vector<int>({2}));
}

// The link identifies and loses detectors while a file dialog waits for the person: what the
// choice does is decided when the dialog returns.
TEST_F(OfficeThenDetector, AProfileChosenAfterTheDetectorCameIsOfferedToIt) {
    ASSERT_EQ(window->ActivePage(), Page::About);
    QStringList lines;
    QString title;
    OnNextDialog([&](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        ASSERT_NE(files, nullptr);
        SendCycle(Detector());
        Drain();
        ReadList(lines, title, true);
        files->selectFile(InFolder("north.ini"));
        static_cast<QDialog*>(files)->accept();
    });
    window->actOpenProfile->trigger();

    EXPECT_EQ(title, "Differences from the profile");
    EXPECT_EQ(lines.join(" / ").toStdString(), "Vmax, m/s: detector 6, profile 10");
    EXPECT_FALSE(window->lOfficeProfile->isVisible());
    EXPECT_TRUE(window->chRange->isVisible());
    EXPECT_EQ(Band()->cbNewMaxSpeed->currentText(), "10");
    EXPECT_TRUE(Band()->btnApplyRange->isEnabled());
    window->actApply->trigger();
    EXPECT_EQ(ArmedSlots(), std::vector<int>({2}));
}

TEST_F(OfficeThenDetector, AProfileSavedAfterTheDetectorCameLeavesTheDetectorsPage) {
    OpenInOffice("north.ini");
    Choose(window->gbRange->cbNewMinSpeed, 2);
    QStringList lines;
    QString title;
    OnNextDialog([&](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        ASSERT_NE(files, nullptr);
        SendCycle(Detector());
        Drain();
        ReadList(lines, title, true);
        QApplication::processEvents();
        EXPECT_TRUE(title.isEmpty()) << "the offer opened on top of the file dialog";
        // The dialog keeps a typed name over a selection while its name box has the keyboard.
        files->setFocus();
        files->selectFile(InFolder("north-saved.ini"));
        static_cast<QDialog*>(files)->accept();
    });
    window->actSaveProfile->trigger();
    QApplication::processEvents();
    QTest::qWait(500);

    EXPECT_EQ(Read("north-saved.ini").velMin, 2) << "the edit as it was when F11 was pressed";
    EXPECT_EQ(title, "Differences from the profile");
    EXPECT_FALSE(window->lOfficeProfile->isVisible());
    EXPECT_TRUE(window->chRange->isVisible());
    EXPECT_EQ(Band()->cbNewMaxSpeed->currentText(), "10");
    EXPECT_TRUE(Band()->btnApplyRange->isEnabled());
}

TEST_F(OfficeThenDetector, AProfileChosenAfterTheDetectorWasLostIsEditedWithoutIt) {
    SendCycle(Detector());
    Drain();
    ASSERT_EQ(window->ActivePage(), Page::Range);
    OnNextDialog([&](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        ASSERT_NE(files, nullptr);
        clock.AdvanceSeconds(2.6);
        Tick();
        clock.AdvanceSeconds(3.6);
        Tick();
        files->selectFile(InFolder("north.ini"));
        static_cast<QDialog*>(files)->accept();
    });
    window->actOpenProfile->trigger();

    EXPECT_TRUE(window->lOfficeProfile->isVisible());
    EXPECT_EQ(window->profileButtons->lProfile->text(), "North fence (editing)");
    EXPECT_EQ(Band()->cbNewMaxSpeed->currentText(), "10");
}

TEST_F(OfficeThenDetector, ADetectorLostWhileItsDifferencesAreReadTakesNothing) {
    SendCycle(Detector());
    Drain();
    ChooseFile(InFolder("north.ini"), [&](QWidget* dialog) {
        auto* offer = qobject_cast<ProfileDialog*>(dialog);
        ASSERT_NE(offer, nullptr);
        clock.AdvanceSeconds(2.6);
        Tick();
        clock.AdvanceSeconds(3.6);
        Tick();
        offer->accept();
    });
    window->actOpenProfile->trigger();

    // Taken for the person to edit without a detector, not into a page of none.
    EXPECT_TRUE(window->lOfficeProfile->isVisible());
    EXPECT_EQ(window->profileButtons->lProfile->text(), "North fence (editing)");
    EXPECT_TRUE(ArmedSlots().empty());
}

TEST_F(OfficeProfiles, TwoProfilesAreComparedSideBySideToReadOnly) {
    profiles::Profile other = opened;
    other.sName = "South fence";
    other.velMax = 1; // 6 m/s
    other.number = 8;
    ASSERT_TRUE(profiles::SaveProfile(InFolder("south.ini").toStdString(), other).bWritten);
    QStringList lines;
    QString title;
    ChooseFile(InFolder("north.ini"), [&](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        ASSERT_NE(files, nullptr);
        ReadList(lines, title, false);
        files->selectFile(InFolder("south.ini"));
        static_cast<QDialog*>(files)->accept();
    });
    window->actCompareProfiles->trigger();
    EXPECT_EQ(title, "Differences between profiles");
    EXPECT_EQ(lines.join(" / ").toStdString(),
              "Vmax, m/s: first 10, second 6 / Position: first C07, second C08");
    EXPECT_EQ(window->ActivePage(), Page::About) << "comparing opens nothing";
}

} // namespace
} // namespace console
