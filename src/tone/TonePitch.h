// The tone's pitch for a signal word: the signal relative to the page's maximum, in dB, over
// a musical scale, so that equal ratios of signal are heard as equal steps.
#pragma once

namespace tone {

// The pitch at 30 dB or more under the maximum.
inline constexpr double kLowestHertz = 300;
// The pitch at the maximum and above it.
inline constexpr double kHighestHertz = 1500;
// How far under the maximum the scale reaches.
inline constexpr double kRangeDb = 30;
// The pip that marks a new maximum: above the whole scale, so it cannot be taken for the tone.
inline constexpr double kNewMaximumHertz = 2400;

// The lowest pitch when there is no signal or no maximum yet.
double PitchHertz(double signal, double maximum);

} // namespace tone
