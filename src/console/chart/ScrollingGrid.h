// The bottom axis' grid drawn into a copy of a chart's backdrop. The grid scrolls with the
// signal several times a second; moving it copies back the columns it leaves and draws the
// new ones, a few thousand pixels, rather than drawing a dashed line through Qt's stroker at
// every value, which costs more than all the rest of the chart.
#pragma once

#include <QImage>
#include <QList>
#include <QRgb>
#include <vector>

namespace console {

class ScrollingGrid {
public:
    // A new backdrop. The grid's lines run `rows` pixels down from row `top`, `width` pixels
    // wide, in `colour`, dashed by `pattern` (QPen::dashPattern, in units of `width`; empty
    // for a solid line). All in the backdrop's own pixels.
    void Reset(const QImage& backdrop, int top, int rows, int width, const QList<qreal>& pattern,
               QRgb colour);
    // The backdrop with a grid line at each of these columns (each its left pixel).
    const QImage& At(const std::vector<int>& columns);

private:
    // Copies the backdrop's pixels back where a line was.
    void Clear(int column);
    void Draw(int column);

    QImage backdrop_;
    QImage scene_;
    std::vector<int> drawn_;
    // The rows of a line that are drawn, from its top; the rest are its gaps.
    std::vector<int> drawnRows_;
    int top_ = 0;
    int rows_ = 0;
    int width_ = 1;
    QRgb colour_ = 0;
};

} // namespace console
