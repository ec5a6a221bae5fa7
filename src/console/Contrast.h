// How well a text colour stands out from its ground, as the contrast ratio of the web's
// accessibility guidelines: 1 for the same colour, 21 for black on white; small text needs
// 4.5.
#pragma once

class QColor;

namespace console {

inline constexpr double kReadableContrast = 4.5;

double ContrastRatio(const QColor& text, const QColor& ground);

} // namespace console
