// The red and green of captions and notes, a shade darker than pure red and green: on the
// window's light grey those fall short of the 4.5 : 1 contrast small text needs (3.5 and
// 4.5), these reach 5.6 and 6.4 and still read as red and green.
#pragma once

#include <QColor>

namespace console {

inline const QColor kReadableRed(192, 0, 0);
inline const QColor kReadableGreen(0, 100, 0);

} // namespace console
