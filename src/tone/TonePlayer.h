// The tone the window plays during Calibration: the only class of this folder the window uses.
// Every call returns at once: a sound thread of its own renders the tone and waits for the
// device, and it sleeps while the tone is silent.
#pragma once

#include "link/Clock.h"
#include "tone/ToneControl.h"
#include "tone/ToneDevice.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace tone {

class TonePlayer {
public:
    // problem is called once per device failure, FROM THE SOUND THREAD: the window must pass
    // the text on to its own thread. After a failure the tone stays off until a Silence and
    // a Follow, so a device that is unplugged or busy costs one line, not one per word.
    TonePlayer(std::unique_ptr<ToneDevice> device, std::function<void(const std::string&)> problem,
               const detlink::Clock& clock);
    ~TonePlayer();
    TonePlayer(const TonePlayer&) = delete;
    TonePlayer& operator=(const TonePlayer&) = delete;

    // Every signal word; the signal and the page's maximum in the same unit.
    void Follow(double signal, double maximum);
    void Silence();
    // 0..1.
    void SetVolume(double volume);

private:
    void Run();
    double SteadySeconds() const;
    // Sleeps until Follow, Silence or the destructor wakes the thread; false to stop.
    bool SleepUntilWoken();
    // Sleeps up to the given seconds, woken early only to stop; false to stop.
    bool Pause(double seconds);
    void Wake();

    std::unique_ptr<ToneDevice> device;
    std::function<void(const std::string&)> problem;
    const detlink::Clock& clock;
    ToneControl control;

    std::mutex mutex;
    std::condition_variable woken;
    // Guarded by mutex; never held while the device is called.
    bool bWake = false;
    bool bStopping = false;

    std::thread worker;
};

} // namespace tone
