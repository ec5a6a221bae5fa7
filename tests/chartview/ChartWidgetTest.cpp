// Renders a chart offscreen and checks pixels of a marker, a clipped alarm bar and a line.
#include "console/chart/ChartWidget.h"

#include <QFont>
#include <QImage>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kBlue = 0x0000FF;
constexpr std::uint32_t kGreen = 0x00FF00;

QRgb Rgb(std::uint32_t c) {
    return qRgb((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}

TEST(ChartWidget, MarkerBarAndLineAtTheirPixels) {
    chart::ChartModel model;
    model.leftAxis.SetMinMax(-100, 100);
    model.bottomAxis.SetMinMax(0, 100);
    model.leftAxis.gridVisible = false;
    model.bottomAxis.gridVisible = false;
    auto& marker = model.AddSeries(chart::SeriesKind::Point);
    marker.SetMarkerSize(3, 2);
    marker.Add(20, 50, kRed);
    auto& bar = model.AddSeries(chart::SeriesKind::Bar);
    bar.SetBarWidth(3);
    bar.Add(60, 350, kBlue);
    auto& line = model.AddSeries(chart::SeriesKind::Line, kGreen);
    line.Add(80, -50, 0);
    line.Add(95, -50, 0);

    console::ChartWidget widget(model);
    widget.resize(300, 240);
    const QImage img = widget.grab().toImage();
    const QRect plot = widget.PlotArea();

    const QPoint m = widget.ToPixel(20, 50).toPoint();
    // (2w + 1) x (2h + 1) = 7 x 5, filled, no outline.
    for (int dx = -3; dx <= 3; ++dx)
        for (int dy = -2; dy <= 2; ++dy)
            EXPECT_EQ(img.pixel(m.x() + dx, m.y() + dy), Rgb(kRed));
    EXPECT_NE(img.pixel(m.x() + 4, m.y()), Rgb(kRed));
    EXPECT_NE(img.pixel(m.x(), m.y() + 3), Rgb(kRed));

    const int bx = widget.ToPixel(60, 0).toPoint().x();
    EXPECT_EQ(img.pixel(bx, plot.top() + 2), Rgb(kBlue));
    EXPECT_NE(img.pixel(bx, plot.top() - 2), Rgb(kBlue)); // clipped at the plot edge

    const QPoint l = widget.ToPixel(88, -50).toPoint();
    EXPECT_EQ(img.pixel(l.x(), l.y()), Rgb(kGreen));
    EXPECT_NE(img.pixel(l.x(), l.y() + 4), Rgb(kGreen));
}

// The alarm and malfunction marks rise from the bottom of the chart, so a bar to 350 covers
// the whole height of a -100 ... 100 plot, not just the part above zero.
TEST(ChartWidget, BarRisesFromTheBottomEdgeOfThePlot) {
    chart::ChartModel model;
    model.leftAxis.SetMinMax(-100, 100);
    model.bottomAxis.SetMinMax(0, 100);
    model.leftAxis.gridVisible = false;
    model.bottomAxis.gridVisible = false;
    auto& bar = model.AddSeries(chart::SeriesKind::Bar);
    bar.SetBarWidth(7);
    bar.Add(50, 350, kBlue);

    console::ChartWidget widget(model);
    widget.resize(300, 240);
    const QImage img = widget.grab().toImage();
    const QRect plot = widget.PlotArea();
    const int bx = widget.ToPixel(50, 0).toPoint().x();
    for (int y = plot.top(); y <= plot.bottom(); ++y)
        ASSERT_EQ(img.pixel(bx, y), Rgb(kBlue))
            << "row " << y << " of " << plot.top() << " ... " << plot.bottom();
    EXPECT_NE(img.pixel(bx, plot.bottom() + 1), Rgb(kBlue));
}

// A green line on axes from 0 to 100 without a grid, so only the line draws green.
chart::Series& AddGreenLine(chart::ChartModel& model) {
    model.leftAxis.SetMinMax(0, 100);
    model.bottomAxis.SetMinMax(0, 100);
    model.leftAxis.gridVisible = false;
    model.bottomAxis.gridVisible = false;
    return model.AddSeries(chart::SeriesKind::Line, kGreen);
}

// The signal line is two pixels thick whichever way it runs: across a flat segment two rows,
// across a steep one two columns, with the segment's own position among them.
TEST(ChartWidget, LineIsTwoPixelsThickFlatAndSteep) {
    chart::ChartModel model;
    auto& line = AddGreenLine(model);
    line.Add(10, 20, 0);
    line.Add(40, 20, 0);
    line.Add(40, 90, 0);

    console::ChartWidget widget(model);
    widget.resize(300, 240);
    const QImage img = widget.grab().toImage();
    const auto green = [&](int x, int y) { return img.pixel(x, y) == Rgb(kGreen); };

    const QPoint flat = widget.ToPixel(25, 20).toPoint();
    int rows = 0;
    for (int y = flat.y() - 4; y <= flat.y() + 4; ++y)
        rows += green(flat.x(), y);
    EXPECT_EQ(rows, 2);
    EXPECT_TRUE(green(flat.x(), flat.y()) || green(flat.x(), flat.y() - 1));

    const QPoint steep = widget.ToPixel(40, 55).toPoint();
    int columns = 0;
    for (int x = steep.x() - 4; x <= steep.x() + 4; ++x)
        columns += green(x, steep.y());
    EXPECT_EQ(columns, 2);
    EXPECT_TRUE(green(steep.x(), steep.y()) || green(steep.x() - 1, steep.y()));
}

// On a display at 125 % to 200 % the line is as thick, in the display's own pixels, as two
// of the window's pixels, and whole: no row of it left out.
class LineAtScale : public testing::TestWithParam<double> {};

TEST_P(LineAtScale, IsTwoWindowPixelsThickWithoutAGap) {
    const double ratio = GetParam();
    chart::ChartModel model;
    auto& line = AddGreenLine(model);
    line.Add(10, 20, 0);
    line.Add(40, 20, 0);

    console::ChartWidget widget(model);
    widget.resize(300, 240);
    QImage img(widget.size() * ratio, QImage::Format_RGB32);
    img.setDevicePixelRatio(ratio);
    widget.render(&img);
    const QPoint flat = (widget.ToPixel(25, 20) * ratio).toPoint();
    std::vector<int> rows;
    for (int y = flat.y() - 8; y <= flat.y() + 8; ++y)
        if (img.pixel(flat.x(), y) == Rgb(kGreen))
            rows.push_back(y);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back() - rows.front() + 1, static_cast<int>(rows.size())) << "a gap";
    EXPECT_GE(static_cast<double>(rows.size()), 2 * ratio - 0.5);
    EXPECT_LE(static_cast<double>(rows.size()), 2 * ratio + 1);
}

INSTANTIATE_TEST_SUITE_P(Scales, LineAtScale, testing::Values(1.0, 1.25, 1.5, 1.75, 2.0));

} // namespace

namespace {

QImage Picture(console::ChartWidget& widget, double ratio) {
    QImage img(widget.size() * ratio, QImage::Format_RGB32);
    img.setDevicePixelRatio(ratio);
    widget.render(&img);
    return img;
}

// A change of what a chart shows, made the same way to a chart that has painted before and to
// a new one.
struct ChartChange {
    const char* name;
    std::function<void(chart::ChartModel&, console::ChartWidget&)> apply;
    double ratio = 1;
};

void PrintTo(const ChartChange& change, std::ostream* out) {
    *out << change.name;
}

class ChartAfterChange : public testing::TestWithParam<ChartChange> {};

// The ground, the frame, the left axis and the titles are kept as one picture between paints:
// after any change, a chart that painted before must show what a new chart shows.
TEST_P(ChartAfterChange, ShowsWhatANewChartShows) {
    const auto build = [](chart::ChartModel& model) {
        model.leftAxis.SetMinMax(-50, 50);
        model.bottomAxis.SetMinMax(0, 100);
        model.leftAxis.title = "mV";
        auto& line = model.AddSeries(chart::SeriesKind::Line, kGreen);
        line.Add(5, -20, 0);
        line.Add(60, 30, 0);
        line.Add(95, 10, 0);
    };
    chart::ChartModel usedModel, newModel;
    build(usedModel);
    build(newModel);
    console::ChartWidget used(usedModel), fresh(newModel);
    used.resize(300, 240);
    fresh.resize(300, 240);
    Picture(used, 1);
    GetParam().apply(usedModel, used);
    GetParam().apply(newModel, fresh);
    EXPECT_TRUE(Picture(used, GetParam().ratio) == Picture(fresh, GetParam().ratio));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChartAfterChange,
    testing::Values(
        ChartChange{"LeftRange", [](auto& m, auto&) { m.leftAxis.SetMinMax(-80, 20); }},
        ChartChange{"LeftStep", [](auto& m, auto&) { m.leftAxis.increment = 25; }},
        ChartChange{"LeftGridOff", [](auto& m, auto&) { m.leftAxis.gridVisible = false; }},
        ChartChange{"LeftGridStyle",
                    [](auto& m, auto&) { m.leftAxis.gridStyle = chart::GridStyle::Dot; }},
        ChartChange{"LeftHidden", [](auto& m, auto&) { m.leftAxis.visible = false; }},
        ChartChange{"LeftTitle", [](auto& m, auto&) { m.leftAxis.title = "% of the mean"; }},
        ChartChange{"Scrolled", [](auto& m, auto&) { m.bottomAxis.SetMinMax(37, 137); }},
        ChartChange{"BottomGridStyle",
                    [](auto& m, auto&) { m.bottomAxis.gridStyle = chart::GridStyle::Dash; }},
        ChartChange{"BottomShown",
                    [](auto& m, auto&) {
                        m.bottomAxis.visible = true;
                        m.bottomAxis.title = "s";
                    }},
        ChartChange{"BottomHidden", [](auto& m, auto&) { m.bottomAxis.visible = false; }},
        ChartChange{"Resized", [](auto&, auto& w) { w.resize(360, 200); }},
        ChartChange{"Font",
                    [](auto&, auto& w) {
                        QFont larger = w.font();
                        larger.setPointSizeF(larger.pointSizeF() * 1.5);
                        w.setFont(larger);
                    }},
        ChartChange{"BottomStrip",
                    [](auto& m, auto& w) {
                        m.bottomAxis.visible = false;
                        w.SetBottomStrip(20);
                    }},
        ChartChange{"Scale150", [](auto&, auto&) {}, 1.5},
        ChartChange{"Scale200", [](auto& m, auto&) { m.bottomAxis.SetMinMax(3, 103); }, 2}),
    [](const testing::TestParamInfo<ChartChange>& info) { return std::string(info.param.name); });

// The bottom axis' grid scrolls with the axis: its lines are at the axis' values.
TEST(ChartWidget, BottomGridFollowsTheAxis) {
    chart::ChartModel model;
    model.leftAxis.SetMinMax(0, 100);
    model.bottomAxis.SetMinMax(0, 100);
    model.leftAxis.gridVisible = false;
    model.bottomAxis.gridStyle = chart::GridStyle::Solid;
    console::ChartWidget widget(model);
    widget.resize(300, 240);
    const auto grey = [](const QImage& img, QPoint at) {
        return img.pixel(at) == QColor(Qt::gray).rgb();
    };
    // The grid's values are 0, 20, 40 ... whatever the range.
    const QPoint forty = widget.ToPixel(40, 50).toPoint();
    const QImage before = Picture(widget, 1);
    EXPECT_TRUE(grey(before, forty));
    EXPECT_FALSE(grey(before, widget.ToPixel(45, 50).toPoint()));
    model.bottomAxis.SetMinMax(5, 105);
    const QImage after = Picture(widget, 1);
    EXPECT_TRUE(grey(after, widget.ToPixel(40, 50).toPoint()));
    EXPECT_FALSE(grey(after, forty)) << "the line stayed where the axis was";
}

} // namespace
