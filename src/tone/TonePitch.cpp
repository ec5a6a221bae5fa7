#include "tone/TonePitch.h"

#include <algorithm>
#include <cmath>

namespace tone {

double PitchHertz(double signal, double maximum) {
    // Written so that a NaN falls to the lowest pitch too.
    if (!(signal > 0) || !(maximum > 0)) {
        return kLowestHertz;
    }
    const double db = std::clamp(20 * std::log10(signal / maximum), -kRangeDb, 0.0);
    return kLowestHertz * std::pow(kHighestHertz / kLowestHertz, (db + kRangeDb) / kRangeDb);
}

} // namespace tone
