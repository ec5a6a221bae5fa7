// What the window wants heard, handed from the GUI thread to the sound thread without a lock:
// the window's calls never wait for the sound thread, whatever the sound device is doing.
#pragma once

#include "tone/TonePitch.h"

#include <atomic>
#include <cstdint>
#include <limits>

namespace tone {

// One reading of ToneControl by the sound thread.
struct ToneSnapshot {
    double pitchHertz = kLowestHertz;
    // 0..1.
    double volume = 1;
    // Steady seconds of the last Follow; minus infinity before the first.
    double lastFollowSeconds = -std::numeric_limits<double>::infinity();
    // Counts that only grow: the sound thread compares them with what it saw last.
    std::uint64_t newMaximums = 0;
    std::uint64_t silences = 0;
    // The last call was Silence: quiet until the next Follow.
    bool silenced = false;
};

// Follow, Silence and SetVolume come from one thread (the window's); Snapshot from any.
class ToneControl {
public:
    // One signal word. A signal above the maximum of the previous word counts a new maximum,
    // so a maximum reset to 0 counts again as it rises.
    void Follow(double signal, double maximum, double steadySeconds);
    // Calibration ended, the page was left or the link was lost.
    void Silence();
    // Clamped to 0..1.
    void SetVolume(double volume);

    ToneSnapshot Snapshot() const;

private:
    static_assert(std::atomic<double>::is_always_lock_free);
    static_assert(std::atomic<std::uint64_t>::is_always_lock_free);

    std::atomic<double> pitchHertz{kLowestHertz};
    std::atomic<double> volumeLevel{1};
    std::atomic<double> lastFollowSeconds{-std::numeric_limits<double>::infinity()};
    std::atomic<std::uint64_t> newMaximums{0};
    std::atomic<std::uint64_t> silences{0};
    std::atomic<bool> bSilenced{false};
    // Only the writing thread reads it.
    double previousMaximum = 0;
};

} // namespace tone
