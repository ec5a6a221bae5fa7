// Draws a chart::ChartModel with QPainter; repaints at most once per display frame, and only
// while the model changes and the widget is shown.
#pragma once

#include <QColor>
#include <QDeadlineTimer>
#include <QFont>
#include <QPolygonF>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chart/ChartModel.h"
#include "console/chart/ScrollingGrid.h"
#include "console/chart/TextCache.h"

namespace console {

class ChartWidget : public QWidget {
    Q_OBJECT
public:
    explicit ChartWidget(const chart::ChartModel& model, QWidget* parent = nullptr);

    // The rectangle inside the axes where series are drawn.
    QRect PlotArea() const;
    // Room under the plot for a caption of the owner's, when the bottom axis is hidden; the
    // plot ends above it.
    void SetBottomStrip(int pixels);
    // Pixel position of a model value inside the plot area.
    QPointF ToPixel(double x, double y) const;
    // The chart's ground, behind the plot and the axes.
    static QColor Ground();
    // The clock frames are timed by, in milliseconds (a steady clock unless a test sets its
    // own).
    void SetClock(std::function<std::int64_t()> milliseconds);

signals:
    // Views that depend on the plot's width follow it.
    void resized();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int bottomStrip_ = 0;
    // Where model values land on the plot, worked out once per paint rather than per point.
    struct PixelMap {
        double left, bottom, xMinimum, yMinimum, xScale, yScale;
        QPointF operator()(double x, double y) const {
            return QPointF(left + (x - xMinimum) * xScale, bottom - (y - yMinimum) * yScale);
        }
    };
    PixelMap Map() const;
    void ArmFrame();
    // What a change of the model paints again: the plot, or the whole widget.
    QRect ChangedArea() const;

    // Everything the backdrop shows: while none of it changes, the ground, the frame, the
    // left axis with its grid and the titles are one picture, drawn once and then copied.
    // The bottom axis scrolls with the signal, so its grid and values are drawn every time.
    struct BackdropLooks {
        QSize size;
        qreal ratio;
        QFont font;
        QRect plot;
        double yMinimum, yMaximum, yIncrement;
        bool yVisible, yGrid;
        chart::GridStyle yStyle, xStyle;
        std::string yTitle, xTitle;
        bool xVisible;
        bool operator==(const BackdropLooks&) const = default;
    };
    BackdropLooks Looks(qreal ratio) const;
    // True when the backdrop was drawn again.
    bool UpdateBackdrop(qreal ratio);
    void DrawBackdrop(QPainter& p, const QRect& plot);
    template <typename At> void ForEachBottomValue(At at) const;
    // The bottom axis' grid lines, in display pixels.
    const std::vector<int>& GridColumns(qreal ratio);
    void DrawBottomValues(QPainter& p, const QRect& plot);
    void DrawSeries(QPainter& p, const QRect& plot, const PixelMap& map,
                    const chart::Series& s) const;
    void DrawLine(QPainter& p, const PixelMap& map, const chart::Series& s) const;
    static void DrawBeside(QPainter& p, const QPolygonF& line, qreal distance, QPolygonF& beside);
    void DrawTitles(QPainter& p, const QRect& plot) const;
    // Display pixels per window pixel, whatever the painter paints into (the screen, or a
    // picture of the window).
    static qreal DeviceRatio(const QPainter& p);

    const chart::ChartModel& model_;
    QTimer frameTimer_{this};
    std::function<std::int64_t()> milliseconds_ = [] {
        return QDeadlineTimer::current().deadline();
    };
    std::optional<std::int64_t> paintedAt_;
    TextCache tickTexts_;
    std::optional<BackdropLooks> backdropLooks_;
    ScrollingGrid grid_;
    std::vector<int> gridColumns_;
    std::uint64_t drawnRevision_ = ~std::uint64_t{0};
    std::shared_ptr<const chart::ChartModel::TouchListener> touchListener_;
};

} // namespace console
