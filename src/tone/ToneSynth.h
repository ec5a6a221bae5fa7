// The tone's samples: 16-bit mono at kSampleRate, a sine that glides to each new pitch and fades
// in and out, with a pip when a new maximum is reached. Its own time is the samples it has
// rendered, so tests hear exactly what the device would.
#pragma once

#include "tone/ToneControl.h"

#include <cstdint>
#include <span>

namespace tone {

inline constexpr int kSampleRate = 22050;
// How long a new pitch takes to be reached: quick enough to follow a turning unit, slow
// enough that a jump is not heard as a click.
inline constexpr double kGlideSeconds = 0.012;
// Every start and stop ramps over this long, so neither clicks.
inline constexpr double kFadeSeconds = 0.010;
inline constexpr double kPipSeconds = 0.060;
// A link lost without a word stops the tone after this long without a signal word.
inline constexpr double kStaleSeconds = 0.5;
// At full volume: half of full scale, loud enough outdoors and far from clipping.
inline constexpr double kPeakAmplitude = 0.5 * 32767;

// Whether the snapshot asks for sound at nowSeconds (steady seconds, as Follow's).
bool WantsSound(const ToneSnapshot& snapshot, double nowSeconds);

class ToneSynth {
public:
    // Fills out with the next samples; the snapshot and nowSeconds hold for all of them.
    void Render(std::span<std::int16_t> out, const ToneSnapshot& snapshot, double nowSeconds);
    // False once everything rendered so far has ended in silence.
    bool Sounding() const { return envelope > 0 && volume > 0; }

private:
    // Aims the glide at a new pitch, from wherever it is now.
    void Aim(double targetLogHertz);

    // The current cycle, 0..1.
    double phase = 0;
    // The pitch as a natural logarithm, in which the glide is a straight line.
    double logHertz = 0;
    double aimLogHertz = 0;
    double glideStep = 0;
    int glideLeft = 0;
    int pipLeft = 0;
    // 0..1, ramped by the fades.
    double envelope = 0;
    // Ramped like the envelope, so that moving the volume does not click either.
    double volume = 0;
    std::uint64_t seenNewMaximums = 0;
};

} // namespace tone
