// The window as laptops at 100 % to 200 % show it. CTest runs this binary once per scale factor
// (QT_SCALE_FACTOR), with Windows' Tahoma where the build machine has Wine's: no text of a page,
// the status panel, the note strip or the password dialog is cut, every caption stands out
// from its ground, and a walk-test picture keeps the window's size.
#include "ConsoleFixture.h"
#include "TextFit.h"

#include "console/Contrast.h"
#include "console/OscillogramGroup.h"
#include "console/Password.h"
#include "console/SettingsBand.h"
#include "console/StatusPanel.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <algorithm>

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

TEST(ScaledDialog, NoTextOfThePasswordDialogIsCut) {
    TfrmPassword dialog;
    dialog.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(CutTexts(&dialog).join(QStringLiteral("\n")).toStdString(), "");
}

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

} // namespace
} // namespace console
