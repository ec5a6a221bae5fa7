#include "console/chart/ScrollingGrid.h"

#include <algorithm>
#include <numeric>

namespace console {

void ScrollingGrid::Reset(const QImage& backdrop, int top, int rows, int width,
                          const QList<qreal>& pattern, QRgb colour) {
    backdrop_ = backdrop.convertToFormat(QImage::Format_RGB32);
    scene_ = backdrop_;
    drawn_.clear();
    top_ = std::clamp(top, 0, backdrop_.height());
    width_ = std::max(1, width);
    colour_ = colour;
    rows_ = std::clamp(rows, 0, backdrop_.height() - top_);
    // Walk the pattern a row at a time: even pieces are drawn, odd ones are gaps.
    drawnRows_.clear();
    // A pattern with nothing in it draws the line whole.
    const bool solid = std::accumulate(pattern.begin(), pattern.end(), qreal(0)) <= 0;
    qsizetype piece = 0;
    qreal left = solid ? rows_ : pattern[0] * width_;
    for (int row = 0; row < rows_; ++row) {
        while (left <= 0) {
            piece = (piece + 1) % pattern.size();
            left += pattern[piece] * width_;
        }
        if (piece % 2 == 0)
            drawnRows_.push_back(row);
        left -= 1;
    }
}

const QImage& ScrollingGrid::At(const std::vector<int>& columns) {
    if (columns == drawn_)
        return scene_;
    for (int column : drawn_)
        Clear(column);
    for (int column : columns)
        Draw(column);
    drawn_ = columns;
    return scene_;
}

void ScrollingGrid::Clear(int column) {
    const int left = std::clamp(column, 0, scene_.width());
    const int right = std::clamp(column + width_, 0, scene_.width());
    // Both images are one format and size, so one line's length steps through both.
    const qsizetype stride = scene_.bytesPerLine();
    const auto* source = backdrop_.constBits() + top_ * stride;
    auto* target = scene_.bits() + top_ * stride;
    for (int row = 0; row < rows_; ++row) {
        // A line is a pixel or two wide: a call to copy them would cost more than the copy.
        const auto* from = reinterpret_cast<const QRgb*>(source);
        auto* to = reinterpret_cast<QRgb*>(target);
        for (int x = left; x < right; ++x)
            to[x] = from[x];
        source += stride;
        target += stride;
    }
}

void ScrollingGrid::Draw(int column) {
    const int left = std::clamp(column, 0, scene_.width());
    const int right = std::clamp(column + width_, 0, scene_.width());
    const qsizetype stride = scene_.bytesPerLine();
    auto* origin = scene_.bits() + top_ * stride;
    for (int row : drawnRows_) {
        auto* line = reinterpret_cast<QRgb*>(origin + row * stride);
        for (int x = left; x < right; ++x)
            line[x] = colour_;
    }
}

} // namespace console
