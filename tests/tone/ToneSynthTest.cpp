// The tone as heard: its pitch for a signal, what it plays after each call of the window, and
// that it never clicks. Rendered as the player renders it, 10 ms at a time with the clock
// moving on, and measured from the samples.
#include "tone/ToneSynth.h"
#include "tone/ToneControl.h"
#include "tone/TonePitch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <span>
#include <utility>
#include <vector>

using tone::kNewMaximumHertz;
using tone::kPeakAmplitude;
using tone::kSampleRate;
using tone::PitchHertz;

namespace {

constexpr int kPieceSamples = kSampleRate / 100;
constexpr double kFadeSamples = tone::kFadeSeconds * kSampleRate;

int Samples(double seconds) {
    return static_cast<int>(std::lround(seconds * kSampleRate));
}

// The frequency from the upward zero crossings between from and to (seconds into samples),
// each placed between its two samples.
double MeasuredHertz(const std::vector<std::int16_t>& samples, double from, double to) {
    std::vector<double> crossings;
    for (int i = Samples(from) + 1; i < Samples(to); ++i) {
        const double before = samples[i - 1];
        const double after = samples[i];
        if (before < 0 && after >= 0) {
            crossings.push_back(i - 1 + before / (before - after));
        }
    }
    if (crossings.size() < 2) {
        return 0;
    }
    return (crossings.size() - 1) * kSampleRate / (crossings.back() - crossings.front());
}

int Peak(std::span<const std::int16_t> samples) {
    int peak = 0;
    for (const std::int16_t sample : samples) {
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    return peak;
}

int LargestStep(std::span<const std::int16_t> samples) {
    int step = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        step = std::max(step, std::abs(samples[i] - samples[i - 1]));
    }
    return step;
}

// The largest step a sine of this frequency takes between two samples at full volume, with a
// little room for rounding: anything larger is a break in the wave, heard as a click.
double SmoothStepLimit(double hertz) {
    return kPeakAmplitude * 2 * std::numbers::pi * hertz / kSampleRate * 1.01 + 2;
}

TEST(TonePitch, FollowsTheSignalInDecibelsUnderTheMaximum) {
    struct Case {
        const char* name;
        double signal;
        double maximum;
        double hertz;
    };
    const Case cases[] = {
        {"no signal", 0, 100, 300},
        {"at the maximum", 100, 100, 1500},
        {"10 dB under", 100 / std::sqrt(10.0), 100, 300 * std::pow(5.0, 2.0 / 3)},
        {"20 dB under", 10, 100, 300 * std::pow(5.0, 1.0 / 3)},
        {"30 dB under", 100 / std::sqrt(1000.0), 100, 300},
        {"60 dB under", 0.1, 100, 300},
        {"above the maximum", 250, 100, 1500},
        {"no maximum yet", 50, 0, 300},
        {"not a number", std::nan(""), 100, 300},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(PitchHertz(c.signal, c.maximum), c.hertz, 1e-6) << c.name;
    }
}

// Equal ratios of signal are equal musical steps, wherever they fall in the 30 dB range.
TEST(TonePitch, EqualSignalRatiosAreEqualSteps) {
    const double step = PitchHertz(20, 100) / PitchHertz(10, 100);
    for (const double signal : {3.2, 4.0, 12.0, 25.0, 50.0}) {
        EXPECT_NEAR(PitchHertz(2 * signal, 100) / PitchHertz(signal, 100), step, 1e-9) << signal;
    }
    EXPECT_GT(step, 1.0);
}

TEST(ToneControl, CountsANewMaximumOnlyWhenTheSignalPassesThePreviousOne) {
    // Each word as the window gives it, and the count after it.
    struct Word {
        double signal;
        double maximum;
        std::uint64_t newMaximums;
    };
    const Word words[] = {
        {5, 5, 1},     // the first signal over the page's empty maximum
        {3, 5, 1},     // under it
        {5, 5, 1},     // equal is not new
        {7, 7, 2},     // rises
        {7.5, 7.5, 3}, // rises again
        {0, 0, 3},     // the page's maximum is reset
        {0.2, 0.2, 4}, // and rising from 0 counts again
        {0.1, 0.2, 4},
    };
    tone::ToneControl control;
    double seconds = 10;
    for (const Word& w : words) {
        control.Follow(w.signal, w.maximum, seconds += 0.1);
        EXPECT_EQ(control.Snapshot().newMaximums, w.newMaximums)
            << "after " << w.signal << " of " << w.maximum;
    }
    control.Silence();
    control.Follow(0.2, 0.2, seconds += 0.1);
    EXPECT_EQ(control.Snapshot().newMaximums, 4u) << "a silence is not a new maximum";
}

// The window's calls on one side, the synthesiser on the other, with a steady clock.
class ToneSynthTest : public ::testing::Test {
protected:
    // Renders in the player's pieces, the snapshot and the clock taken before each.
    std::vector<std::int16_t> Play(double seconds) {
        std::vector<std::int16_t> samples(Samples(seconds));
        for (std::size_t at = 0; at < samples.size(); at += kPieceSamples) {
            const std::size_t count = std::min<std::size_t>(kPieceSamples, samples.size() - at);
            synth.Render(std::span(samples).subspan(at, count), control.Snapshot(), now);
            now += static_cast<double>(count) / kSampleRate;
        }
        return samples;
    }
    void Follow(double signal, double maximum) { control.Follow(signal, maximum, now); }
    // Past the fade-in and the pip of the first word.
    void StartAt(double signal, double maximum) {
        Follow(signal, maximum);
        Play(0.1);
        Follow(signal, maximum);
    }

    tone::ToneControl control;
    tone::ToneSynth synth;
    double now = 5000;
};

TEST_F(ToneSynthTest, PlaysThePitchOfTheSignalOnceTheGlideIsOver) {
    StartAt(1, 100);
    for (const double signal : {100.0, 31.6, 10.0, 5.0, 0.0, 60.0}) {
        Follow(signal, 100);
        const std::vector<std::int16_t> samples = Play(0.2);
        const double hertz = PitchHertz(signal, 100);
        EXPECT_NEAR(MeasuredHertz(samples, 0.02, 0.2), hertz, hertz * 0.01) << signal;
    }
}

TEST_F(ToneSynthTest, FadesInFromSilence) {
    Follow(50, 100);
    const std::vector<std::int16_t> samples = Play(0.05);
    for (int i = 0; i < Samples(tone::kFadeSeconds); ++i) {
        ASSERT_LE(std::abs(samples[i]), kPeakAmplitude * (i + 1) / kFadeSamples + 1) << i;
    }
    EXPECT_GT(Peak(std::span(samples).subspan(Samples(0.02))), kPeakAmplitude * 0.99);
}

TEST_F(ToneSynthTest, FadesOutOnSilenceAndStaysSilentUntilTheNextWord) {
    StartAt(50, 100);
    std::vector<std::int16_t> samples = Play(0.1);
    control.Silence();
    const std::vector<std::int16_t> fading = Play(0.02);
    for (int i = 0; i < Samples(tone::kFadeSeconds); ++i) {
        ASSERT_LE(std::abs(fading[i]), kPeakAmplitude * (1 - i / kFadeSamples) + 1) << i;
    }
    EXPECT_GT(Peak(std::span(fading).first(Samples(0.005))), kPeakAmplitude * 0.4) << "cut off";
    samples.insert(samples.end(), fading.begin(), fading.end());
    EXPECT_LE(LargestStep(samples), SmoothStepLimit(PitchHertz(50, 100)));
    EXPECT_EQ(Peak(std::span(fading).subspan(Samples(0.011))), 0);
    EXPECT_FALSE(synth.Sounding());

    // The last word is still recent: only the silence keeps the tone off.
    EXPECT_EQ(Peak(Play(0.3)), 0);
    EXPECT_FALSE(synth.Sounding());

    Follow(50, 100);
    const std::vector<std::int16_t> again = Play(0.1);
    EXPECT_LE(std::abs(again[0]), kPeakAmplitude / kFadeSamples + 1);
    EXPECT_GT(Peak(again), kPeakAmplitude * 0.99);
    EXPECT_TRUE(synth.Sounding());
}

// A link lost without a word: the tone ends half a second after the last signal word.
TEST_F(ToneSynthTest, FadesOutWhenTheWordsStop) {
    StartAt(50, 100);
    for (int i = 0; i < 10; ++i) {
        Follow(50, 100);
        ASSERT_GT(Peak(Play(0.1)), kPeakAmplitude * 0.99) << "words keep coming, " << i;
    }
    const std::vector<std::int16_t> samples = Play(1.0);
    EXPECT_GT(Peak(std::span(samples).first(Samples(0.49))), kPeakAmplitude * 0.99);
    const std::span<const std::int16_t> after = std::span(samples).subspan(Samples(0.53));
    EXPECT_EQ(Peak(after), 0);
    EXPECT_FALSE(synth.Sounding());
}

TEST_F(ToneSynthTest, PitchChangesKeepTheWaveUnbroken) {
    StartAt(100, 100);
    std::vector<std::int16_t> samples;
    // Words at uneven moments, each catching the wave at another point of its cycle.
    const std::pair<double, double> words[] = {{1, 0.013},  {100, 0.027}, {3, 0.009},
                                               {80, 0.041}, {0, 0.017},   {100, 0.033},
                                               {10, 0.021}, {90, 0.029},  {2, 0.06}};
    for (const auto& [signal, seconds] : words) {
        Follow(signal, 100);
        const std::vector<std::int16_t> stretch = Play(seconds);
        samples.insert(samples.end(), stretch.begin(), stretch.end());
    }
    EXPECT_LE(LargestStep(samples), SmoothStepLimit(tone::kHighestHertz));
}

TEST_F(ToneSynthTest, PipsWhenTheMaximumRises) {
    StartAt(50, 100);
    Play(0.1);
    Follow(120, 120);
    const std::vector<std::int16_t> samples = Play(0.3);
    EXPECT_NEAR(MeasuredHertz(samples, 0.0, 0.058), kNewMaximumHertz, kNewMaximumHertz * 0.01);
    EXPECT_NEAR(MeasuredHertz(samples, 0.075, 0.3), tone::kHighestHertz,
                tone::kHighestHertz * 0.01);
    EXPECT_LE(LargestStep(samples), SmoothStepLimit(kNewMaximumHertz));
}

struct PipCase {
    const char* name;
    // After a tone at 50 of a maximum of 100.
    std::vector<std::pair<double, double>> words;
    bool pip;
};

class ToneSynthPipTest : public ToneSynthTest, public ::testing::WithParamInterface<PipCase> {};

TEST_P(ToneSynthPipTest, PipsOnlyForANewMaximum) {
    StartAt(50, 100);
    Play(0.1);
    std::vector<std::int16_t> samples;
    for (const auto& [signal, maximum] : GetParam().words) {
        Follow(signal, maximum);
        samples = Play(0.1);
    }
    const auto [signal, maximum] = GetParam().words.back();
    const double expected = GetParam().pip ? kNewMaximumHertz : PitchHertz(signal, maximum);
    EXPECT_NEAR(MeasuredHertz(samples, 0.015, 0.055), expected, expected * 0.02);
}

INSTANTIATE_TEST_SUITE_P(
    Words, ToneSynthPipTest,
    ::testing::Values(PipCase{"AboveTheMaximum", {{150, 150}}, true},
                      PipCase{"AtTheMaximum", {{100, 100}}, false},
                      PipCase{"UnderTheMaximum", {{40, 100}}, false},
                      PipCase{"TheMaximumResetAndRisingAgain", {{0, 0}, {20, 20}}, true}),
    [](const ::testing::TestParamInfo<PipCase>& info) { return info.param.name; });

TEST_F(ToneSynthTest, PeakFollowsTheVolume) {
    for (const double volume : {1.0, 0.25, 0.6}) {
        control.SetVolume(volume);
        StartAt(50, 100);
        const std::vector<std::int16_t> samples = Play(0.1);
        EXPECT_NEAR(Peak(std::span(samples).subspan(Samples(0.02))), kPeakAmplitude * volume,
                    kPeakAmplitude * 0.01)
            << volume;
    }
}

TEST_F(ToneSynthTest, NoVolumeIsSilence) {
    control.SetVolume(0);
    Follow(50, 100);
    EXPECT_EQ(Peak(Play(0.1)), 0);
    EXPECT_FALSE(synth.Sounding());
}

} // namespace
