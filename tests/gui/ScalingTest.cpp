// The window as laptops at 100 % to 200 % show it. CTest runs this binary once per scale factor
// (QT_SCALE_FACTOR), with Windows' Tahoma where the build machine has Wine's: no text of a page,
// the status panel, the note strip or a dialog is cut, the dialogs have the window's font family
// and their buttons' captions the style's margins, every caption and a tooltip stand out from
// their ground, and a walk-test picture keeps the window's size.
#include "ConsoleFixture.h"
#include "TextFit.h"

#include "console/ApplicationSetUp.h"
#include "console/Contrast.h"
#include "console/ErrorNotice.h"
#include "console/OscillogramGroup.h"
#include "console/Password.h"
#include "console/ProfileDialog.h"
#include "console/SettingsBand.h"
#include "console/StatusPanel.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTest>
#include <QToolTip>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace console {
namespace {

// Wine's Tahoma stands in for Windows' own: the window is laid out for it, and it is wider than
// the fonts a Linux machine falls back to.
class WindowsFonts : public testing::Environment {
public:
    void SetUp() override {
        if (!qEnvironmentVariableIsSet("MIRELUND_TEST_TAHOMA"))
            return;
        ASSERT_GE(QFontDatabase::addApplicationFont(qEnvironmentVariable("MIRELUND_TEST_TAHOMA")),
                  0);
    }
};
const auto* const kWindowsFonts = testing::AddGlobalTestEnvironment(new WindowsFonts);

// The contrast of a drawn text as a screenshot shows it: its strongest pixel against the
// ground, the colour most of the label's pixels have.
double DrawnContrast(QWidget* label) {
    const QImage picture = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ++counts[picture.pixel(x, y) & RGB_MASK];
    const QRgb ground =
        std::max_element(counts.keyValueBegin(), counts.keyValueEnd(),
                         [](const auto& a, const auto& b) { return a.second < b.second; })
            ->first;
    double strongest = 1;
    for (auto it = counts.keyBegin(); it != counts.keyEnd(); ++it)
        strongest = std::max(strongest, ContrastRatio(QColor(*it), QColor(ground)));
    return strongest;
}

struct PageCase {
    const char* name;
    Page page;
    int accessLevel;
    bool calibrating;
};

class ScaledPage : public ConsoleFixture, public testing::WithParamInterface<PageCase> {
protected:
    void ShowPage() {
        const PageCase& c = GetParam();
        detlink::DetectorStatus detector = Detector();
        if (c.calibrating)
            detector.w2.state = 2;
        SendCycle(detector);
        window->eAccessLevel = c.accessLevel;
        window->UpdatePageTabs(false);
        window->SetActivePage(c.page);
        // Position and address in view, as a detector that has them shows.
        window->gbRange->SetPositionVisible(true);
        window->gbRange->SetAddressVisible(true);
        window->gbParameters->SetPositionVisible(true);
        window->gbParameters->SetAddressVisible(true);
        window->show();
        QCoreApplication::processEvents();
    }
};

TEST_P(ScaledPage, NoTextOfThePageThePanelOrTheNoteIsCut) {
    ShowPage();
    ASSERT_EQ(window->ActivePage(), GetParam().page);
    EXPECT_EQ(CutTexts(window.get()).join(QStringLiteral("\n")).toStdString(), "");
}

TEST_P(ScaledPage, EveryCaptionAndValueStandsOutFromItsGround) {
    ShowPage();
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(window.get()) || label->text().trimmed().isEmpty() ||
            !label->isEnabled())
            continue;
        EXPECT_GE(DrawnContrast(label), kReadableContrast) << label->text().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, ScaledPage,
                         testing::Values(PageCase{"About", Page::About, 1, false},
                                         PageCase{"Calibration", Page::TuneUp, 1, true},
                                         PageCase{"Setup", Page::Sense, 0, false},
                                         PageCase{"Settings", Page::Range, 1, false},
                                         PageCase{"Properties", Page::Params, 2, false}),
                         [](const testing::TestParamInfo<PageCase>& info) {
                             return std::string(info.param.name);
                         });

// Why a port will not open is read in the note's tooltip.
class ScaledToolTip : public ConsoleFixture {
protected:
    void TearDown() override {
        QToolTip::setPalette(paletteBefore);
        QApplication::setStyle(styleBefore);
        ConsoleFixture::TearDown();
    }
    // The contrast of the note's tooltip as drawn.
    double TipContrast() {
        QToolTip::showText(window->memoNote->mapToGlobal(QPoint(5, 5)),
                           QStringLiteral("COM4: no such port any more."), window->memoNote);
        QWidget* tip = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->inherits("QTipLabel") && widget->isVisible())
                tip = widget;
        const double contrast = tip != nullptr ? DrawnContrast(tip) : 0;
        // The next tooltip is a new one, not this one on its way out.
        QToolTip::hideText();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return contrast;
    }
    const QString styleBefore = QApplication::style()->name();
    const QPalette paletteBefore = QToolTip::palette();
};

// Every style the program can draw with leaves the text readable. Windows' own polishes each
// tooltip with its theme's text colour, after any palette the program set: grey on white under
// Wine.
TEST_F(ScaledToolTip, ATooltipsTextStandsOutFromItsGroundInEveryStyle) {
    SetUpApplication();
    for (const QString& style : QStyleFactory::keys()) {
        QApplication::setStyle(style);
        EXPECT_GE(TipContrast(), kReadableContrast) << style.toStdString();
    }
}

// Some platform themes give tooltips light grey text on white.
TEST_F(ScaledToolTip, ATooltipsTextStandsOutWhereTheThemeGivesGreyOnWhite) {
    QPalette theme = paletteBefore;
    theme.setColor(QPalette::ToolTipBase, Qt::white);
    theme.setColor(QPalette::ToolTipText, QColor(0xb4, 0xb4, 0xb4));
    QToolTip::setPalette(theme);
    SetUpApplication();
    EXPECT_GE(TipContrast(), kReadableContrast);
}

struct DialogButtonCase {
    const char* name;
    bool compare;
    QDialogButtonBox::StandardButton button;
};
void PrintTo(const DialogButtonCase& c, std::ostream* os) {
    *os << c.name;
}

class ScaledProfileDialog : public testing::TestWithParam<DialogButtonCase> {};

// A caption keeps the style's margin on each side, between it and the frame, as the page's
// own buttons do: Qt's styles size a button for half of it, and a long caption touches its frame.
TEST_P(ScaledProfileDialog, AButtonsCaptionKeepsTheStylesMarginsOnBothSides) {
    ProfileFindings findings;
    findings.sTitle = QStringLiteral("\"North fence\" (Orvel 10, version 1.3)");
    if (GetParam().compare)
        findings.sOtherTitle = QStringLiteral("the detector");
    findings.differences = {{"Vmax, m/s", "6", "10"}};
    ProfileDialog dialog(findings);
    dialog.show();
    QCoreApplication::processEvents();
    const QPushButton* button = dialog.findChild<QDialogButtonBox*>()->button(GetParam().button);
    ASSERT_NE(button, nullptr);
    QStyleOptionButton option;
    option.initFrom(button);
    const QStyle* style = button->style();
    const int margins = 2 * (style->pixelMetric(QStyle::PM_ButtonMargin, &option, button) +
                             style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, button));
    EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()) + margins, button->width())
        << button->text().toStdString() << " in " << style->name().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Buttons, ScaledProfileDialog,
                         testing::Values(DialogButtonCase{"Take", false, QDialogButtonBox::Ok},
                                         DialogButtonCase{"Cancel", false,
                                                          QDialogButtonBox::Cancel},
                                         DialogButtonCase{"Close", true, QDialogButtonBox::Close}),
                         [](const testing::TestParamInfo<DialogButtonCase>& info) {
                             return std::string(info.param.name);
                         });

struct DialogCase {
    const char* name;
    std::function<QWidget*(QWidget* window)> make;
};
void PrintTo(const DialogCase& c, std::ostream* os) {
    *os << c.name;
}

// Dialogs are windows of their own, which do not take the main window's font: each has the
// window's family (under Wine the default is a serif) and shows its text whole.
class ScaledDialogs : public ConsoleFixture, public testing::WithParamInterface<DialogCase> {
protected:
    void TearDown() override {
        QApplication::setFont(fontBefore);
        ConsoleFixture::TearDown();
    }
    const QFont fontBefore = QApplication::font();
};

TEST_P(ScaledDialogs, ADialogHasTheWindowsFontFamilyAndShowsItsTextWhole) {
    SetUpApplication();
    const std::unique_ptr<QWidget> dialog(GetParam().make(window.get()));
    dialog->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(QFontInfo(dialog->font()).family().toStdString(),
              QFontInfo(window->font()).family().toStdString());
    EXPECT_EQ(CutTexts(dialog.get()).join(QStringLiteral("\n")).toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, ScaledDialogs,
    testing::Values(
        DialogCase{"MessageBox",
                   [](QWidget* window) -> QWidget* {
                       return new QMessageBox(QMessageBox::Critical, QStringLiteral("Error"),
                                              QStringLiteral("Cannot open selected COM port !!!"),
                                              QMessageBox::Ok, window);
                   }},
        DialogCase{"Password",
                   [](QWidget* window) -> QWidget* { return new TfrmPassword(window); }},
        DialogCase{"Profile",
                   [](QWidget* window) -> QWidget* {
                       ProfileFindings findings;
                       findings.sTitle = QStringLiteral("\"North fence\" (Orvel 10, version 1.3)");
                       findings.differences = {{"Vmax, m/s", "6", "10"}};
                       return new ProfileDialog(findings, window);
                   }},
        DialogCase{"Files",
                   [](QWidget* window) -> QWidget* {
                       auto* files =
                           new QFileDialog(window, QStringLiteral("Save the settings profile"));
                       files->setOption(QFileDialog::DontUseNativeDialog);
                       return files;
                   }},
        DialogCase{"ErrorNotice",
                   [](QWidget* window) -> QWidget* {
                       auto* notice = new ErrorNotice(window);
                       notice->Report(QStringLiteral("10:15:00"),
                                      QStringLiteral("The picture cannot be written: disk full"));
                       return notice;
                   }}),
    [](const testing::TestParamInfo<DialogCase>& info) { return std::string(info.param.name); });

class ScaledPicture : public ConsoleFixture {};

// The report shows a picture at its pixel size: at any scale it is the window at 100 %, as
// big on the page as the window is on the installer's screen, and alike from every laptop.
TEST_F(ScaledPicture, AWalkTestPictureHasTheWindowsSizeAtAnyScale) {
    SendCycle(Detector());
    window->show();
    QCoreApplication::processEvents();
    const records::Image picture = window->RenderWindow();
    EXPECT_EQ(picture.iWidth, window->width());
    EXPECT_EQ(picture.iHeight, window->height());
}

// Every value the catalogue can give a status line, from the detectors that give it, is read
// whole: the longest model names ("Orvel 24 (200m)") were cut at both ends.
class ScaledPanel : public ConsoleFixture {
protected:
    using Change = std::function<void(detlink::DetectorStatus&)>;
    // The cut texts of the panel once the detector changed so, after a full cycle that shows
    // the model and the address too.
    QStringList CutAfter(const Change& change) {
        detlink::DetectorStatus d = Detector();
        change(d);
        for (int kind = 0; kind < 8; ++kind)
            d.Store(testing_support::Word(kind, d.Word(kind)));
        SendCycle(d);
        Drain();
        ShowHeldViews();
        QCoreApplication::processEvents();
        return CutTexts(window->gbParameters);
    }
};

TEST_F(ScaledPanel, EveryValueTheCatalogueCanProduceIsReadWhole) {
    window->show();
    std::vector<std::pair<std::string, Change>> changes;
    for (int band = 0; band < 2; ++band)
        for (int dev = 0; dev < 8; ++dev)
            for (int out = 0; out < 4; ++out)
                changes.emplace_back("band " + std::to_string(band) + " dev " +
                                         std::to_string(dev) + " out " + std::to_string(out),
                                     [=](detlink::DetectorStatus& d) {
                                         d.w7.freq = band & 1;
                                         d.w6.dev = dev & 7;
                                         d.w7.out = out & 3;
                                         d.w6.adr = 15;
                                     });
    for (int reg = 0; reg < 4; ++reg)
        for (int ctrl = 0; ctrl < 2; ++ctrl)
            for (int step : {0, 31})
                changes.emplace_back("reg " + std::to_string(reg) + " ctrl " +
                                         std::to_string(ctrl) + " step " + std::to_string(step),
                                     [=](detlink::DetectorStatus& d) {
                                         d.w4.reg = reg & 3;
                                         d.w3.ctrl_pp_mp = ctrl & 1;
                                         d.w3.senspp = step & 31;
                                     });
    for (int dist = 0; dist < 32; ++dist)
        changes.emplace_back("dist " + std::to_string(dist),
                             [=](detlink::DetectorStatus& d) { d.w4.dist = dist & 31; });
    for (int speeds = 0; speeds < 16; ++speeds)
        changes.emplace_back("speeds " + std::to_string(speeds), [=](detlink::DetectorStatus& d) {
            d.w5.vel_min = speeds & 3;
            d.w5.vel_max = (speeds >> 2) & 3;
        });
    for (int gain = 0; gain < 8; ++gain)
        for (int level : {0, 1023})
            changes.emplace_back("gain " + std::to_string(gain) + " level " + std::to_string(level),
                                 [=](detlink::DetectorStatus& d) {
                                     d.w5.amplif = gain & 3;
                                     d.w5.ref = (gain >> 2) & 1;
                                     d.w2.aver = level & 1023;
                                     d.w7.pwr = level & 1023;
                                 });
    for (int state : {0, 1, 3, 4, 5, 6, 7})
        changes.emplace_back("state " + std::to_string(state),
                             [=](detlink::DetectorStatus& d) { d.w2.state = state & 7; });
    for (int cs = 0; cs < 2; ++cs)
        for (int prog : {0, 7})
            for (int symbol : {0, 12, 15})
                changes.emplace_back("cs " + std::to_string(cs) + " prog " + std::to_string(prog) +
                                         " symbol " + std::to_string(symbol),
                                     [=](detlink::DetectorStatus& d) {
                                         d.w6.cs = cs & 1;
                                         d.w6.prog = prog & 7;
                                         d.w6.letter = 3;
                                         d.w0.symbol = symbol & 15;
                                         d.w0.number = 99;
                                     });
    for (const auto& [name, change] : changes)
        EXPECT_EQ(CutAfter(change).join(QStringLiteral("\n")).toStdString(), "") << name;
}

} // namespace
} // namespace console
