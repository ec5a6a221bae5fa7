// Where the tone's samples go: the system's sound output, or a fake in the tests.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace tone {

class ToneDevice {
public:
    virtual ~ToneDevice() = default;
    // 16-bit mono at sampleRate. Never waits for a device another program holds. On failure
    // error says why, in the operator's words.
    virtual bool Open(int sampleRate, std::string& error) = 0;
    // May wait up to the device's own buffer time for room; only the sound thread calls it.
    virtual bool Write(std::span<const std::int16_t> samples, std::string& error) = 0;
    // Releases the device for other programs; safe to call when closed.
    virtual void Close() = 0;
};

// ALSA's "default" output on Linux, the wave mapper on Windows.
std::unique_ptr<ToneDevice> MakeSystemToneDevice();

} // namespace tone
