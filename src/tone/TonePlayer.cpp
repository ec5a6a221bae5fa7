#include "tone/TonePlayer.h"

#include "catalogue/DateTime.h"
#include "tone/FailureNotice.h"
#include "tone/ToneControl.h"
#include "tone/ToneSynth.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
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
// A device call returns within its buffer time (50 ms for ALSA's), so a thread that has not
// ended after this is stuck in one, and the window closes without it.
constexpr std::chrono::milliseconds kStopPatience{500};

double SteadySeconds(const detlink::Clock& clock) {
    return clock.SteadyNow() / catalogue::kOneSecond;
}

} // namespace

// The sound thread holds this too, so that a thread left inside the device keeps its device
// and its state after the player is gone. The clock and problem are the window's: the thread
// reaches them only under the mutex and before bStopping, which the player's destructor sets.
struct TonePlayer::Shared {
    Shared(std::unique_ptr<ToneDevice> device, std::function<void(const std::string&)> problem,
           const detlink::Clock& clock)
        : device(std::move(device))
        , problem(std::move(problem))
        , clock(clock) {}

    // The player's own thread: the rest of its calls come from the sound thread.
    void Wake();

    // The steady seconds now, and the wake flag cleared; nothing once stopping.
    std::optional<double> NextTurn();
    // Sleeps until Follow, Silence or the destructor wakes the thread; false to stop.
    bool SleepUntilWoken();
    // Sleeps up to the given seconds, woken early only to stop; false to stop.
    bool Pause(double seconds);
    void Tell(const std::string& text);
    void Ended();
    void Run();

    std::unique_ptr<ToneDevice> device;
    const std::function<void(const std::string&)> problem;
    const detlink::Clock& clock;
    ToneControl control;

    std::mutex mutex;
    std::condition_variable woken;
    std::condition_variable ended;
    // Guarded by mutex; never held while the device is called.
    bool bWake = false;
    bool bStopping = false;
    bool bEnded = false;
};

TonePlayer::TonePlayer(std::unique_ptr<ToneDevice> device,
                       std::function<void(const std::string&)> problem, const detlink::Clock& clock)
    : shared(std::make_shared<Shared>(std::move(device), std::move(problem), clock)) {}

TonePlayer::~TonePlayer() {
    if (!worker.joinable()) {
        return;
    }
    bool bEnded = false;
    {
        std::unique_lock lock(shared->mutex);
        shared->bStopping = true;
        shared->woken.notify_all();
        bEnded = shared->ended.wait_for(lock, kStopPatience, [this] { return shared->bEnded; });
    }
    if (bEnded) {
        worker.join();
    } else {
        worker.detach();
    }
}

void TonePlayer::Follow(double signal, double maximum) {
    shared->control.Follow(signal, maximum, SteadySeconds(shared->clock));
    // Started only now, so that a window that never calibrates never has a sound thread.
    if (!worker.joinable()) {
        worker = std::thread([state = shared] { state->Run(); });
    }
    shared->Wake();
}

void TonePlayer::Silence() {
    shared->control.Silence();
    shared->Wake();
}

void TonePlayer::SetVolume(double volume) {
    shared->control.SetVolume(volume);
}

void TonePlayer::Shared::Wake() {
    {
        std::lock_guard lock(mutex);
        bWake = true;
    }
    woken.notify_one();
}

std::optional<double> TonePlayer::Shared::NextTurn() {
    std::lock_guard lock(mutex);
    if (bStopping) {
        return std::nullopt;
    }
    // Cleared before the snapshot: a call after it sets the flag again, so the thread cannot
    // fall asleep on a change it has not seen.
    bWake = false;
    return SteadySeconds(clock);
}

bool TonePlayer::Shared::SleepUntilWoken() {
    std::unique_lock lock(mutex);
    woken.wait(lock, [this] { return bWake || bStopping; });
    return !bStopping;
}

bool TonePlayer::Shared::Pause(double seconds) {
    std::unique_lock lock(mutex);
    return !woken.wait_for(lock, std::chrono::duration<double>(seconds),
                           [this] { return bStopping; });
}

void TonePlayer::Shared::Tell(const std::string& text) {
    std::lock_guard lock(mutex);
    if (!bStopping && problem) {
        problem(text);
    }
}

void TonePlayer::Shared::Ended() {
    {
        std::lock_guard lock(mutex);
        bEnded = true;
    }
    ended.notify_all();
}

void TonePlayer::Shared::Run() {
    ToneSynth synth;
    FailureNotice notice;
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
        if (notice.Failed()) {
            Tell(error);
        }
    };

    while (const std::optional<double> turn = NextTurn()) {
        const double now = *turn;
        const ToneSnapshot snapshot = control.Snapshot();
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
        notice.Played();
        playhead += kPieceSeconds;
    }
    if (bOpen) {
        device->Close();
    }
    Ended();
}

} // namespace tone
