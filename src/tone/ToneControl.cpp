#include "tone/ToneControl.h"

#include <algorithm>

namespace tone {

void ToneControl::Follow(double signal, double maximum, double steadySeconds) {
    pitchHertz.store(PitchHertz(signal, maximum));
    lastFollowSeconds.store(steadySeconds);
    if (signal > previousMaximum) {
        newMaximums.fetch_add(1);
    }
    previousMaximum = maximum;
    // Last, so that a reader that sees the tone on again also sees its pitch and time.
    bSilenced.store(false);
}

void ToneControl::Silence() {
    bSilenced.store(true);
    silences.fetch_add(1);
}

void ToneControl::SetVolume(double volume) {
    // Written so that a NaN is taken as off.
    volumeLevel.store(volume > 0 ? std::min(volume, 1.0) : 0.0);
}

ToneSnapshot ToneControl::Snapshot() const {
    ToneSnapshot snapshot;
    snapshot.silenced = bSilenced.load();
    snapshot.pitchHertz = pitchHertz.load();
    snapshot.volume = volumeLevel.load();
    snapshot.lastFollowSeconds = lastFollowSeconds.load();
    snapshot.newMaximums = newMaximums.load();
    snapshot.silences = silences.load();
    return snapshot;
}

} // namespace tone
