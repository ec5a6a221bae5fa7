// When the chart widget repaints: never while its model is unchanged or it is hidden, once per
// frame however fast the model changes, a frame after the last paint without a timer's
// wake-up of its own, and only as much of itself as a change can have touched.
#include "console/chart/ChartWidget.h"

#include <QEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdint>

namespace {

constexpr int kFrameMs = 16;

// Counts the paint events a widget receives, and keeps the last one's region.
class PaintCounter : public QObject {
public:
    int paints = 0;
    QRegion painted;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
            painted = static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }
};

class ChartWidgetFrame : public testing::Test {
protected:
    void SetUp() override {
        widget.SetClock([this] { return now; });
        auto& line = model.AddSeries(chart::SeriesKind::Line, 0x00FF00);
        line.Add(10, 10, 0);
        line.Add(90, 50, 0);
        widget.resize(300, 240);
        widget.installEventFilter(&counter);
        widget.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
        ASSERT_TRUE(QTest::qWaitFor([&] { return counter.paints > 0; }));
        QCoreApplication::processEvents();
        counter.paints = 0;
    }
    // Timers of the widget that would wake the program.
    int RunningTimers() const {
        int running = 0;
        for (const QTimer* timer : widget.findChildren<QTimer*>())
            running += timer->isActive();
        return running;
    }

    chart::ChartModel model;
    console::ChartWidget widget{model};
    PaintCounter counter;
    std::int64_t now = 1000;
};

TEST_F(ChartWidgetFrame, IdleOverAnUnchangedModel) {
    EXPECT_EQ(RunningTimers(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);
}

TEST_F(ChartWidgetFrame, ChangesSoonAfterAPaintArmOneFrameAndCostOnePaint) {
    for (int i = 0; i < 100; ++i) {
        model.At(0).Add(90 + i * 0.1, 50, 0);
        model.Touch();
    }
    const auto timers = widget.findChildren<QTimer*>();
    ASSERT_EQ(RunningTimers(), 1);
    for (const QTimer* timer : timers)
        if (timer->isActive()) {
            EXPECT_TRUE(timer->isSingleShot());
            EXPECT_LE(timer->interval(), kFrameMs);
        }
    ASSERT_TRUE(QTest::qWaitFor([&] { return counter.paints > 0; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 1);
    EXPECT_EQ(RunningTimers(), 0);

    // The next change arms the next frame.
    model.Touch();
    EXPECT_EQ(RunningTimers(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return counter.paints > 1; }));
}

// At the line rate the oscillogram changes in the port's wake-up, some 60 ms after its last
// paint: it is painted in that wake-up, not in one of a timer's.
TEST_F(ChartWidgetFrame, ChangesAFrameAfterAPaintArePaintedWithoutATimer) {
    now += kFrameMs;
    for (int i = 0; i < 100; ++i) {
        model.At(0).Add(90 + i * 0.1, 50, 0);
        model.Touch();
    }
    EXPECT_EQ(RunningTimers(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return counter.paints > 0; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 1);
    EXPECT_EQ(RunningTimers(), 0);
}

TEST_F(ChartWidgetFrame, HiddenChartWaitsAndShowsTheModelWhenShownAgain) {
    model.Touch();
    ASSERT_EQ(RunningTimers(), 1);
    widget.hide();
    EXPECT_EQ(RunningTimers(), 0);
    model.Touch();
    EXPECT_EQ(RunningTimers(), 0);
    widget.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints > 0; }));
}

// A change of the series alone paints the plot again and nothing around it, so a caption
// beside the plot (the oscillogram's period) is not painted with every frame; a change of what
// lies around the plot, or values of the bottom axis that scroll with it, paint the whole chart.
struct ChangeOfTheChart {
    const char* name;
    bool bottomAxisVisible;
    void (*change)(chart::ChartModel&);
    bool wholeChart;
};

class ChartAreaPainted : public ChartWidgetFrame,
                         public testing::WithParamInterface<ChangeOfTheChart> {};

TEST_P(ChartAreaPainted, IsWhatTheChangeTouched) {
    model.bottomAxis.visible = GetParam().bottomAxisVisible;
    widget.SetBottomStrip(20);
    QLabel caption(QStringLiteral("16 s"), &widget);
    PaintCounter captionPaints;
    caption.installEventFilter(&captionPaints);
    caption.move(widget.PlotArea().right() - 40, widget.PlotArea().bottom() + 2);
    caption.show();
    model.Touch();
    ASSERT_TRUE(QTest::qWaitFor([&] { return captionPaints.paints > 0 && RunningTimers() == 0; }));
    QCoreApplication::processEvents();
    counter.paints = captionPaints.paints = 0;

    now += kFrameMs;
    GetParam().change(model);
    model.Touch();
    ASSERT_TRUE(QTest::qWaitFor([&] { return counter.paints > 0; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.painted.boundingRect(),
              GetParam().wholeChart ? widget.rect() : widget.PlotArea());
    EXPECT_EQ(captionPaints.paints > 0, GetParam().wholeChart);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChartAreaPainted,
    testing::Values(ChangeOfTheChart{"NewPoint", false,
                                     [](chart::ChartModel& m) { m.At(0).Add(95, 40, 0); }, false},
                    ChangeOfTheChart{"Scroll", false,
                                     [](chart::ChartModel& m) {
                                         m.bottomAxis.SetMinMax(m.bottomAxis.minimum + 7,
                                                                m.bottomAxis.maximum + 7);
                                     },
                                     false},
                    ChangeOfTheChart{"LeftAxisRescaled", false,
                                     [](chart::ChartModel& m) {
                                         m.leftAxis.SetMinMax(m.leftAxis.minimum,
                                                              m.leftAxis.maximum * 2);
                                     },
                                     true},
                    ChangeOfTheChart{"PointWithBottomValues", true,
                                     [](chart::ChartModel& m) { m.At(0).Add(95, 40, 0); }, true},
                    // The axis rescales in the same turn as a point that asked for the plot alone.
                    ChangeOfTheChart{"PointThenRescale", false,
                                     [](chart::ChartModel& m) {
                                         m.At(0).Add(95, 40, 0);
                                         m.Touch();
                                         m.leftAxis.SetMinMax(m.leftAxis.minimum,
                                                              m.leftAxis.maximum * 2);
                                     },
                                     true}),
    [](const testing::TestParamInfo<ChangeOfTheChart>& info) { return info.param.name; });

} // namespace
