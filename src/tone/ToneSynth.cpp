/*
 * Turns a ToneSnapshot into samples: Render aims a glide in log frequency at the snapshot's pitch,
 * ramps envelope and volume one fade step per sample, swaps in kNewMaximumHertz while a pip lasts,
 * and advances a phase kept in 0..1, so successive Render calls continue one waveform.
 */
#include "tone/ToneSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tone {
namespace {

// At 22050 Hz, 0.012 s is 264.6 samples, truncated to 264; the pip likewise is 1323 samples.
constexpr int kGlideSamples = static_cast<int>(kGlideSeconds * kSampleRate);
constexpr int kPipSamples = static_cast<int>(kPipSeconds * kSampleRate);
// 1/220.5 per sample, so a full fade from 0 to 1 takes 221 samples.
constexpr double kFadeStep = 1 / (kFadeSeconds * kSampleRate);

double StepToward(double value, double target) {
    return value < target ? std::min(value + kFadeStep, target)
                          : std::max(value - kFadeStep, target);
}

} // namespace

bool WantsSound(const ToneSnapshot& snapshot, double nowSeconds) {
    return !snapshot.silenced && snapshot.volume > 0 &&
           nowSeconds - snapshot.lastFollowSeconds <= kStaleSeconds;
}

void ToneSynth::Aim(double targetLogHertz) {
    // The same target leaves a running glide alone, so repeated words at one pitch do not restart
    // it.
    if (targetLogHertz == aimLogHertz) {
        return;
    }
    aimLogHertz = targetLogHertz;
    glideStep = (targetLogHertz - logHertz) / kGlideSamples;
    glideLeft = kGlideSamples;
}

void ToneSynth::Render(std::span<std::int16_t> out, const ToneSnapshot& snapshot,
                       double nowSeconds) {
    const bool gate = WantsSound(snapshot, nowSeconds);
    if (snapshot.newMaximums != seenNewMaximums) {
        // A maximum reached again during a pip does not lengthen it: a steady climb is heard
        // as pips between stretches of the rising tone.
        if (gate && pipLeft == 0) {
            pipLeft = kPipSamples;
        }
        // Updated even while gated off, so a maximum reached in silence does not pip once sound
        // returns.
        seenNewMaximums = snapshot.newMaximums;
    }
    if (gate) {
        const double target = std::log(snapshot.pitchHertz);
        if (envelope == 0) {
            // Starting from silence there is nothing to glide from.
            logHertz = aimLogHertz = target;
            glideLeft = 0;
        }
        Aim(target);
    }
    const double envelopeTarget = gate ? 1 : 0;
    for (std::int16_t& sample : out) {
        envelope = StepToward(envelope, envelopeTarget);
        volume = StepToward(volume, snapshot.volume);
        if (glideLeft > 0) {
            --glideLeft;
            // The last step lands exactly on the aim rather than on the accumulated sum of steps.
            logHertz = glideLeft == 0 ? aimLogHertz : logHertz + glideStep;
        }
        double hertz = std::exp(logHertz);
        if (pipLeft > 0) {
            --pipLeft;
            hertz = kNewMaximumHertz;
        }
        const double wave = std::sin(2 * std::numbers::pi * phase);
        sample = static_cast<std::int16_t>(std::lround(kPeakAmplitude * envelope * volume * wave));
        phase += hertz / kSampleRate;
        // Wrapped to 0..1 so the sine's argument stays small however long the tone runs.
        phase -= std::floor(phase);
    }
}

} // namespace tone
