// Storing and reading whole words of the status record.
#include "link/DetectorStatus.h"

namespace detlink {

void DetectorStatus::Store(TelemetryWord word) {
    // The kind's bit is set before the slot is written, so Reported sees the word as soon as Store
    // returns.
    reported = static_cast<KindSet>(reported | Kinds({KindOf(word)}));
    switch (KindOf(word)) {
    case 0:
        w0 = AsView<PositionWord>(word);
        break;
    case 1:
        w1 = AsView<SignalWord>(word);
        break;
    case 2:
        w2 = AsView<StateWord>(word);
        break;
    case 3:
        w3 = AsView<ThresholdWord>(word);
        break;
    case 4:
        w4 = AsView<SetupWord>(word);
        break;
    case 5:
        w5 = AsView<SpeedWord>(word);
        break;
    case 6:
        w6 = AsView<IdentityWord>(word);
        break;
    // KindOf gives only 0 to 7, so default is kind 7.
    default:
        w7 = AsView<SupplyWord>(word);
        break;
    }
}

TelemetryWord DetectorStatus::Word(int kind) const {
    // Masking with 7 keeps any int inside the eight slots: 8 reads slot 0 and -1 reads slot 7.
    // bit_cast returns the received bits unchanged.
    switch (kind & 7) {
    case 0:
        return AsWord(w0);
    case 1:
        return AsWord(w1);
    case 2:
        return AsWord(w2);
    case 3:
        return AsWord(w3);
    case 4:
        return AsWord(w4);
    case 5:
        return AsWord(w5);
    case 6:
        return AsWord(w6);
    default:
        return AsWord(w7);
    }
}

} // namespace detlink
