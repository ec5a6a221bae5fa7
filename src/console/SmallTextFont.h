// The window's small text as the platform draws it best for reading.
#pragma once

#include <QFont>

namespace console {

// The font the window's captions and values are drawn in, from the one chosen for their
// places, on a display of the given device pixel ratio.
QFont SmallTextFont(QFont font, qreal devicePixelRatio);

} // namespace console
