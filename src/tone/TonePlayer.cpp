#include "tone/TonePlayer.h"

#include "catalogue/DateTime.h"
#include "tone/ToneSynth.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <utility>
#include <vector>

namespace tone {
namespace {

// The tone is rendered and written in pieces of about 10 ms...
constexpr int kPieceSamples = kSampleRate / 100;
constexpr double kPieceSeconds = static_cast<double>(kPieceSamples) / kSampleRate;
// ...and kept at most this far ahead of the clock, so that a device taking everything at once
// (a file, a null sink) cannot let the lag between a signal word and its pitch grow.
constexpr double kLeadSeconds = 0.040;
// Quiet this long and the device is released for other programs until the next sound.
constexpr double kReleaseSeconds = 0.2;

} // namespace

TonePlayer::TonePlayer(std::unique_ptr<ToneDevice> device,
                       std::function<void(const std::string&)> problem, const detlink::Clock& clock)
    : device(std::move(device))
    , problem(std::move(problem))
    , clock(clock) {}

TonePlayer::~TonePlayer() {
    {
        std::lock_guard lock(mutex);
        bStopping = true;
    }
    woken.notify_all();
    if (worker.joinable()) {
        worker.join();
    }
}

void TonePlayer::Follow(double signal, double maximum) {
    control.Follow(signal, maximum, SteadySeconds());
    // Started only now, so that a window that never calibrates never has a sound thread.
    if (!worker.joinable()) {
        worker = std::thread(&TonePlayer::Run, this);
    }
    Wake();
}

void TonePlayer::Silence() {
    control.Silence();
    Wake();
}

void TonePlayer::SetVolume(double volume) {
    control.SetVolume(volume);
}

double TonePlayer::SteadySeconds() const {
    return clock.SteadyNow() / catalogue::kOneSecond;
}

void TonePlayer::Wake() {
    {
        std::lock_guard lock(mutex);
        bWake = true;
    }
    woken.notify_one();
}

bool TonePlayer::SleepUntilWoken() {
    std::unique_lock lock(mutex);
    woken.wait(lock, [this] { return bWake || bStopping; });
    return !bStopping;
}

bool TonePlayer::Pause(double seconds) {
    std::unique_lock lock(mutex);
    return !woken.wait_for(lock, std::chrono::duration<double>(seconds),
                           [this] { return bStopping; });
}

void TonePlayer::Run() {
    ToneSynth synth;
    std::vector<std::int16_t> piece(kPieceSamples);
    std::string error;
    bool bOpen = false;
    // After a failure: quiet until a Silence later than this count and a Follow after it.
    bool bFailed = false;
    std::uint64_t failedAtSilences = 0;
    // The steady time at which the next piece plays.
    double playhead = 0;
    double lastSound = 0;
    const auto fail = [&](const ToneSnapshot& seen) {
        bOpen = false;
        bFailed = true;
        failedAtSilences = seen.silences;
        if (problem) {
            problem(error);
        }
    };

    for (;;) {
        {
            std::lock_guard lock(mutex);
            if (bStopping) {
                break;
            }
            // Cleared before the snapshot: a call after it sets the flag again, so the
            // thread cannot fall asleep on a change it has not seen.
            bWake = false;
        }
        const ToneSnapshot snapshot = control.Snapshot();
        const double now = SteadySeconds();
        if (bFailed && snapshot.silences > failedAtSilences && !snapshot.silenced) {
            bFailed = false;
            synth = ToneSynth();
        }
        const bool bSound = !bFailed && (WantsSound(snapshot, now) || synth.Sounding());
        if (bSound) {
            lastSound = now;
        } else if (bOpen && now - lastSound >= kReleaseSeconds) {
            device->Close();
            bOpen = false;
        }
        if (!bSound && !bOpen) {
            if (!SleepUntilWoken()) {
                break;
            }
            continue;
        }
        if (!bOpen) {
            if (!device->Open(kSampleRate, error)) {
                fail(snapshot);
                continue;
            }
            bOpen = true;
            playhead = now;
        }
        // Fallen behind the clock (a device that held the thread, a busy machine): all that
        // was written has played, so the next piece plays now.
        playhead = std::max(playhead, now);
        const double early = playhead + kPieceSeconds - kLeadSeconds - now;
        if (early > 0) {
            if (!Pause(std::min(early, kLeadSeconds))) {
                break;
            }
            continue;
        }
        synth.Render(piece, snapshot, now);
        if (!device->Write(piece, error)) {
            device->Close();
            fail(snapshot);
            continue;
        }
        playhead += kPieceSeconds;
    }
    if (bOpen) {
        device->Close();
    }
}

} // namespace tone
