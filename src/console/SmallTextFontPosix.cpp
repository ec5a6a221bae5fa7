// FreeType's smoothing keeps the stems of small text close to the text's colour.
#include "console/SmallTextFont.h"

namespace console {

QFont SmallTextFont(QFont font, qreal) {
    return font;
}

} // namespace console
