// The oscillogram's view controls in the window: the group beside the Settings page, the
// scale and time-base steps to their limits, auto scaling, play modes and the chart's width.
#include "ConsoleFixture.h"

#include "catalogue/DetectorCatalogue.h"
#include "console/OscillogramGroup.h"
#include "console/chart/ChartWidget.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QPaintEvent>
#include <QRegion>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <string>
#include <vector>

namespace console {
namespace {

// Each helper reads the window's members directly, so these tests follow the window's own fields
// rather than what is drawn.
class OscillogramView : public ConsoleFixture {
protected:
    // Sends one cycle of Detector() and calls Drain(). The window must then be on the Range page;
    // the tests that use the oscillogram group call this first, because the group is shown only
    // there.
    void Enter() {
        SendCycle(Detector());
        Drain();
        ASSERT_EQ(window->ActivePage(), Page::Range);
    }
    // Clicks the key with Ctrl held on the whole window, so that the window's Ctrl shortcuts (Z,
    // A, S, Q, W) handle it.
    void Ctrl(Qt::Key key) { QTest::keyClick(window.get(), key, Qt::ControlModifier); }
    OscillogramGroup* Group() const { return window->gbOscillogram; }
    const chart::Axis& Left() const { return window->chRangeModel.leftAxis; }
    const chart::Axis& Bottom() const { return window->chRangeModel.bottomAxis; }
    // The hint of the play button that is down.
    std::string PlayButtonDown() const {
        // The play mode is told apart by the tooltip of the checked button in the group.
        return Group()->playButtons->checkedButton()->toolTip().toStdString();
    }
    // Points per page for the rate "1" on the chart as wide as it is now.
    int ExpectedPointsPerPage(int seconds) const {
        // Subtracts 22 pixels from the chart width, divides by the seconds and caps the result at
        // 19 points a second. For example, a 400-pixel chart at 16 s gives 378 / 16 = 23, capped
        // to 19, so 304 points; at 128 s it gives 378 / 128 = 2, so 256 points.
        const int perSecond = std::min((window->chRange->width() - 22) / seconds, 19);
        return perSecond * seconds;
    }
};

// At the start 16 seconds make one page. The window's chart must be wider than 326 = 22 + 16 × 19
// pixels, so the page reaches its cap of 16 × 19 = 304 points.
TEST_F(OscillogramView, StartsLaidOutWithSixteenSecondsShownAndAutoScaling) {
    EXPECT_GT(window->chRange->width(), 326); // wide enough for 19 points a second
    EXPECT_EQ(window->MaxPointsPerPage(), 304);
    EXPECT_DOUBLE_EQ(Bottom().minimum, 0);
    // The axis runs 1% past the page: 1.01 × 304 = 307.04.
    EXPECT_DOUBLE_EQ(Bottom().maximum, 1.01 * 304);
    EXPECT_EQ(window->lPeriod->text(), "16 s");
    EXPECT_EQ(PlayButtonDown(), "Show");
    EXPECT_TRUE(Group()->chbAutoYScale->isChecked());
    // All four step buttons start enabled, since neither the scale nor the time base is at a limit
    // yet.
    for (const QToolButton* b : {Group()->sbBottomAxisSlow, Group()->sbBottomAxisFast,
                                 Group()->sbLeftAxisUp, Group()->sbLeftAxisDown})
        EXPECT_TRUE(b->isEnabled());
}

// Before Enter the group is hidden. F2 and F1 lead to pages without it, and F3 brings back the
// page on which it shows.
TEST_F(OscillogramView, GroupIsShownOnlyWithTheSettingsPage) {
    EXPECT_FALSE(Group()->isVisible());
    Enter();
    EXPECT_TRUE(Group()->isVisible());
    QTest::keyClick(window.get(), Qt::Key_F2);
    EXPECT_FALSE(Group()->isVisible());
    QTest::keyClick(window.get(), Qt::Key_F3);
    EXPECT_TRUE(Group()->isVisible());
    QTest::keyClick(window.get(), Qt::Key_F1);
    EXPECT_FALSE(Group()->isVisible());
}

TEST_F(OscillogramView, F7CyclesThePlayButtonsAndFollowsAClickedOne) {
    Enter();
    // From Show, F7 steps through Show until alarm, Pause and back to Show, so three presses end
    // where they began.
    for (const char* expected : {"Show until alarm", "Pause", "Show"}) {
        QTest::keyClick(window.get(), Qt::Key_F7);
        EXPECT_EQ(PlayButtonDown(), expected);
    }
    EXPECT_FALSE(window->PauseDown());
    Group()->sbOscPause->click();
    EXPECT_TRUE(window->PauseDown());
    // A mouse click and F7 act on the same group: after Pause was clicked, F7 goes on from Pause
    // to Show as it does in the cycle.
    Group()->sbOscPause->click(); // pressing the one that is down keeps it down
    EXPECT_TRUE(window->PauseDown());
    QTest::keyClick(window.get(), Qt::Key_F7);
    EXPECT_EQ(PlayButtonDown(), "Show");
    EXPECT_FALSE(window->PauseDown());
}

// A new alarm presses Pause only in "Show until alarm"; the other modes stay as they are.
struct AlarmCase {
    // f7Presses counts the F7 presses made from Show; before is the mode these presses reach, and
    // after is the mode expected once the alarm arrives.
    int f7Presses;
    const char* before;
    const char* after;
};

class NewAlarm : public OscillogramView, public testing::WithParamInterface<AlarmCase> {};

TEST_P(NewAlarm, PressesPauseOnlyInShowUntilAlarm) {
    Enter();
    for (int i = 0; i < GetParam().f7Presses; ++i)
        QTest::keyClick(window.get(), Qt::Key_F7);
    ASSERT_EQ(PlayButtonDown(), GetParam().before);
    auto d = Detector();
    // A cycle whose w2.state is StateAlarm is the new alarm.
    d.w2.state = catalogue::StateAlarm;
    SendCycle(d);
    EXPECT_EQ(PlayButtonDown(), GetParam().after);
    // The window's PauseDown() must agree with the button that is shown down, whatever the mode.
    EXPECT_EQ(window->PauseDown(), PlayButtonDown() == "Pause");
}

INSTANTIATE_TEST_SUITE_P(PlayModes, NewAlarm,
                         testing::Values(AlarmCase{0, "Show", "Show"},
                                         AlarmCase{1, "Show until alarm", "Pause"},
                                         AlarmCase{2, "Pause", "Pause"}),
                         [](const testing::TestParamInfo<AlarmCase>& info) {
                             // The test name carries the number of presses, for example F7x1.
                             return "F7x" + std::to_string(info.param.f7Presses);
                         });

TEST_F(OscillogramView, CtrlZSwitchesAutoScalingOffKeepingTheScaleAndOnFittingAtOnce) {
    Enter();
    // These are the values auto scaling fitted to the data sent by Enter.
    const double fittedMax = Left().maximum, fittedMin = Left().minimum;
    Ctrl(Qt::Key_Z);
    EXPECT_FALSE(Group()->chbAutoYScale->isChecked());
    EXPECT_DOUBLE_EQ(Left().maximum, fittedMax);
    // Steps the scale so that it differs from the fit. This is an assertion, because if the scale
    // stayed at the fit, the refit check below would prove nothing.
    Ctrl(Qt::Key_A);
    ASSERT_NE(Left().maximum, fittedMax);
    Ctrl(Qt::Key_Z);
    EXPECT_TRUE(Group()->chbAutoYScale->isChecked());
    EXPECT_DOUBLE_EQ(Left().maximum, fittedMax);
    EXPECT_DOUBLE_EQ(Left().minimum, fittedMin);

    // The box itself does the same as the shortcut.
    Group()->chbAutoYScale->click();
    Ctrl(Qt::Key_A);
    EXPECT_NE(Left().maximum, fittedMax);
    Group()->chbAutoYScale->click();
    EXPECT_DOUBLE_EQ(Left().maximum, fittedMax);
}

TEST_F(OscillogramView, VerticalStepsStopAtTheirLimitsWithTheButtonsFollowing) {
    Enter();
    QToolButton* up = Group()->sbLeftAxisUp;
    QToolButton* down = Group()->sbLeftAxisDown;
    // The fitted scale is the start. Each up step doubles the maximum up to 400 and the minimum
    // down to -100, so a maximum of 50 goes 100, 200, 400, and at that point the up button is
    // disabled. The step bound makes a button that never disables fail the test instead of looping
    // forever.
    int max = static_cast<int>(Left().maximum), min = static_cast<int>(Left().minimum);
    for (int step = 0; up->isEnabled(); ++step) {
        ASSERT_LT(step, 10);
        // Odd steps click the button and even steps press Ctrl+A, so both ways are checked against
        // the same sequence.
        step % 2 ? up->click() : Ctrl(Qt::Key_A);
        max = std::min(2 * max, 400);
        min = std::max(2 * min, -100);
        EXPECT_EQ(Left().maximum, max);
        EXPECT_EQ(Left().minimum, min);
        EXPECT_TRUE(down->isEnabled());
    }
    EXPECT_EQ(max, 400);
    // One more step at the limit leaves the maximum at 400.
    Ctrl(Qt::Key_A);
    EXPECT_EQ(Left().maximum, 400);

    // Each down step halves both ends with integer division. From 400 the maximum goes 200, 100,
    // 50, 25, 12, 6, 3, 1, which is eight steps and well inside the bound of 20, and the minimum
    // goes -50, -25, -12 and so on toward 0.
    for (int step = 0; down->isEnabled(); ++step) {
        ASSERT_LT(step, 20);
        step % 2 ? down->click() : Ctrl(Qt::Key_S);
        max /= 2;
        min /= 2;
        EXPECT_EQ(Left().maximum, max);
        EXPECT_EQ(Left().minimum, min);
        EXPECT_TRUE(up->isEnabled());
    }
    EXPECT_EQ(max, 1);
    Ctrl(Qt::Key_S);
    EXPECT_EQ(Left().maximum, 1);

    // The fit enables both again.
    Ctrl(Qt::Key_Z);
    Ctrl(Qt::Key_Z);
    EXPECT_TRUE(up->isEnabled());
    EXPECT_TRUE(down->isEnabled());
}

TEST_F(OscillogramView, TimeBaseStepsStopAtOneAndAHundredAndTwentyEightSeconds) {
    Enter();
    QToolButton* slow = Group()->sbBottomAxisSlow;
    QToolButton* fast = Group()->sbBottomAxisFast;
    struct Step {
        Qt::Key key;
        int seconds;
        bool slowEnabled, fastEnabled;
    };
    // Q doubles the time base from 16 s to 128 s and W halves it down to 1 s. A repeated press at
    // each end checks that the value stays put, with slow disabled at 128 s and fast disabled at 1
    // s.
    const Step steps[] = {
        {Qt::Key_Q, 32, true, true},   {Qt::Key_Q, 64, true, true}, {Qt::Key_Q, 128, false, true},
        {Qt::Key_Q, 128, false, true}, {Qt::Key_W, 64, true, true}, {Qt::Key_W, 32, true, true},
        {Qt::Key_W, 16, true, true},   {Qt::Key_W, 8, true, true},  {Qt::Key_W, 4, true, true},
        {Qt::Key_W, 2, true, true},    {Qt::Key_W, 1, true, false}, {Qt::Key_W, 1, true, false}};
    for (const Step& s : steps) {
        Ctrl(s.key);
        // Labels any failure in this pass with its expected seconds.
        SCOPED_TRACE(s.seconds);
        EXPECT_EQ(window->lPeriod->text(), QString::number(s.seconds) + " s");
        // The page is recomputed from the chart's current width at each step, so it may fall below
        // the 19-points-a-second cap at long time bases.
        EXPECT_EQ(window->MaxPointsPerPage(), ExpectedPointsPerPage(s.seconds));
        // The chart is still filling from the left, so the left edge stays.
        EXPECT_DOUBLE_EQ(Bottom().minimum, 0);
        EXPECT_DOUBLE_EQ(Bottom().maximum, 1.01 * window->MaxPointsPerPage());
        EXPECT_EQ(slow->isEnabled(), s.slowEnabled);
        EXPECT_EQ(fast->isEnabled(), s.fastEnabled);
    }
    // At 1 s the buttons do what the keys do: slow gives 2 s and fast returns to 1 s.
    slow->click();
    EXPECT_EQ(window->lPeriod->text(), "2 s");
    fast->click();
    EXPECT_EQ(window->lPeriod->text(), "1 s");
}

TEST_F(OscillogramView, ResizingTheChartRecomputesThePageButLeavesTheAxis) {
    Enter();
    // Three slow steps go 16, 32, 64, 128 seconds.
    for (int i = 0; i < 3; ++i)
        Ctrl(Qt::Key_Q);
    const int before = window->MaxPointsPerPage();
    ASSERT_EQ(before, ExpectedPointsPerPage(128));
    const double axisMin = Bottom().minimum, axisMax = Bottom().maximum;
    const int chartWidth = window->chRange->width();

    // The chart must take all 256 extra pixels, so that the expected page can be worked out from
    // its new width.
    window->resize(window->width() + 256, window->height());
    ASSERT_EQ(window->chRange->width(), chartWidth + 256);
    // For example, a 400-pixel chart gives 378 / 128 = 2 points a second (256 points), and 656
    // pixels give 634 / 128 = 4 (512 points).
    EXPECT_EQ(window->MaxPointsPerPage(), ExpectedPointsPerPage(128));
    EXPECT_GT(window->MaxPointsPerPage(), before);
    // The page grows while the axis keeps its earlier range.
    EXPECT_DOUBLE_EQ(Bottom().minimum, axisMin);
    EXPECT_DOUBLE_EQ(Bottom().maximum, axisMax);
    // The period stays under the plot's right end.
    const QRect period = window->lPeriod->geometry();
    const QRect plot = window->chRange->PlotArea();
    // The period label is right-aligned with the plot area and lies below it.
    EXPECT_EQ(period.right(), plot.right());
    EXPECT_GT(period.top(), plot.bottom());
}

// Nothing opaque lies on the oscillogram, so the region it paints stays one rectangle.
TEST_F(OscillogramView, ChartPaintsOneRectangle) {
    Enter();
    // Collects the region of every paint event the chart gets. It returns false, so the chart
    // still paints normally.
    struct Regions : QObject {
        std::vector<QRegion> painted;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint)
                painted.push_back(static_cast<QPaintEvent*>(event)->region());
            return false;
        }
    } regions;
    // repaint() paints only a widget that is shown, so the window must be exposed first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->chRange->installEventFilter(&regions);
    window->chRange->repaint();
    // The check needs at least one paint event, or the loop below would pass without checking
    // anything.
    ASSERT_FALSE(regions.painted.empty());
    for (const QRegion& region : regions.painted)
        EXPECT_EQ(region.rectCount(), 1) << "the chart is painted in pieces";
    // The period label stays shown without breaking the chart's painted region into pieces.
    EXPECT_TRUE(window->lPeriod->isVisible());
}

} // namespace
} // namespace console
