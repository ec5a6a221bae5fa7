// The tone the window plays during Calibration: the only class of this folder the window uses.
// Every call returns at once: a sound thread of its own renders the tone and waits for the
// device, and it sleeps while the tone is silent.
#pragma once

#include "link/Clock.h"
#include "tone/ToneDevice.h"

#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace tone {

class TonePlayer {
public:
    // problem is called FROM THE SOUND THREAD, and never once the player is destroyed: the
    // window must pass the text on to its own thread, and must not call the player from it.
    // A failure is said once, and again only after the device has played (FailureNotice).
    // After a failure the tone stays off until a Silence and a Follow, so a device that is
    // unplugged or busy is tried once per start of the tone, not once per word.
    TonePlayer(std::unique_ptr<ToneDevice> device, std::function<void(const std::string&)> problem,
               const detlink::Clock& clock);
    // Waits for the sound thread at most kStopPatience: a thread still inside the device then
    // (an open that never returns) is left to end on its own, and touches nothing of the
    // caller's when it does.
    ~TonePlayer();
    TonePlayer(const TonePlayer&) = delete;
    TonePlayer& operator=(const TonePlayer&) = delete;

    // Every signal word; the signal and the page's maximum in the same unit.
    void Follow(double signal, double maximum);
    void Silence();
    // 0..1.
    void SetVolume(double volume);

private:
    // What the sound thread shares with the player, kept alive by both.
    struct Shared;

    std::shared_ptr<Shared> shared;
    std::thread worker;
};

} // namespace tone
