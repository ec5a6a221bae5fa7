/*
 * Derives the contrast ratio from each colour's relative luminance, found by undoing the sRGB
 * curve on each channel and weighting red, green and blue.
 */
#include "console/Contrast.h"

#include <QColor>

#include <algorithm>
#include <cmath>

namespace console {

namespace {

// Relative luminance of an sRGB colour.
double Luminance(const QColor& colour) {
    const auto linear = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

} // namespace

double ContrastRatio(const QColor& text, const QColor& ground) {
    const double a = Luminance(text);
    const double b = Luminance(ground);
    // Swapping text and ground gives the same ratio; white (1) with black (0) gives 1.05 / 0.05 =
    // 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

} // namespace console
