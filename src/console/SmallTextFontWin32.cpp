// At 100 %, Windows smooths 10- and 11-pixel text so that its one-pixel stems come out
// mid-grey (#757575 to #949494 on the window's grey, 2.8 to 4.2 : 1); drawn unsmoothed, each
// stem is a whole pixel of the text's colour. From 125 % on, the stems are wide enough.
#include "console/SmallTextFont.h"

namespace console {

namespace {
constexpr qreal kSmoothFrom = 1.25;
} // namespace

QFont SmallTextFont(QFont font, qreal devicePixelRatio) {
    if (devicePixelRatio < kSmoothFrom)
        font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

} // namespace console
