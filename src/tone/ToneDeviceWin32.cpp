// The tone through Windows' wave mapper (the default output), in a ring of small buffers the
// driver hands back one by one through an event.
#include "tone/ToneDevice.h"

#include <windows.h>

#include <mmsystem.h>

#include <algorithm>
#include <array>
#include <vector>

namespace tone {
namespace {

constexpr std::size_t kBuffers = 4;
// Buffers of about 20 ms: four of them hold more than the player keeps ahead.
constexpr int kBuffersPerSecond = 50;
// A driver that hands back no buffer for this long has stopped.
constexpr DWORD kWaitMilliseconds = 500;

std::string DeviceText(const char* what, MMRESULT result) {
    char text[MAXERRORLENGTH] = {};
    waveOutGetErrorTextA(result, text, sizeof text);
    return std::string("The sound device ") + what + ": " + text;
}

class Win32ToneDevice final : public ToneDevice {
public:
    ~Win32ToneDevice() override { Close(); }

    bool Open(int sampleRate, std::string& error) override {
        Close();
        // Auto-reset: each wait learns of at least one buffer handed back since the last.
        event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        if (event == nullptr) {
            error = "The sound device cannot be opened: no event for it.";
            return false;
        }
        WAVEFORMATEX format{};
        format.wFormatTag = WAVE_FORMAT_PCM;
        format.nChannels = 1;
        format.nSamplesPerSec = static_cast<DWORD>(sampleRate);
        format.wBitsPerSample = 16;
        format.nBlockAlign = 2;
        format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
        const MMRESULT result = waveOutOpen(&wave, WAVE_MAPPER, &format,
                                            reinterpret_cast<DWORD_PTR>(event), 0, CALLBACK_EVENT);
        if (result != MMSYSERR_NOERROR) {
            wave = nullptr;
            Close();
            error = DeviceText("cannot be opened", result);
            return false;
        }
        const std::size_t capacity = static_cast<std::size_t>(sampleRate / kBuffersPerSecond);
        for (Buffer& buffer : buffers) {
            buffer.samples.assign(capacity, 0);
            buffer.header = WAVEHDR{};
            buffer.bQueued = false;
        }
        next = 0;
        return true;
    }

    bool Write(std::span<const std::int16_t> samples, std::string& error) override {
        while (!samples.empty()) {
            Buffer& buffer = buffers[next];
            if (!Reclaim(buffer, error)) {
                return false;
            }
            const std::size_t count = std::min(samples.size(), buffer.samples.size());
            std::copy_n(samples.begin(), count, buffer.samples.begin());
            buffer.header = WAVEHDR{};
            buffer.header.lpData = reinterpret_cast<LPSTR>(buffer.samples.data());
            buffer.header.dwBufferLength = static_cast<DWORD>(count * sizeof(std::int16_t));
            MMRESULT result = waveOutPrepareHeader(wave, &buffer.header, sizeof(WAVEHDR));
            if (result == MMSYSERR_NOERROR) {
                result = waveOutWrite(wave, &buffer.header, sizeof(WAVEHDR));
                if (result != MMSYSERR_NOERROR) {
                    waveOutUnprepareHeader(wave, &buffer.header, sizeof(WAVEHDR));
                }
            }
            if (result != MMSYSERR_NOERROR) {
                error = DeviceText("stopped playing", result);
                return false;
            }
            buffer.bQueued = true;
            next = (next + 1) % kBuffers;
            samples = samples.subspan(count);
        }
        return true;
    }

    void Close() override {
        if (wave != nullptr) {
            // Hands every queued buffer back at once, so that each can be unprepared.
            waveOutReset(wave);
            for (Buffer& buffer : buffers) {
                if (buffer.bQueued) {
                    waveOutUnprepareHeader(wave, &buffer.header, sizeof(WAVEHDR));
                    buffer.bQueued = false;
                }
            }
            waveOutClose(wave);
            wave = nullptr;
        }
        if (event != nullptr) {
            CloseHandle(event);
            event = nullptr;
        }
    }

private:
    struct Buffer {
        WAVEHDR header{};
        std::vector<std::int16_t> samples;
        // Given to the driver and not yet unprepared.
        bool bQueued = false;
    };

    // Waits until the driver has played the buffer, then takes it back.
    bool Reclaim(Buffer& buffer, std::string& error) {
        if (!buffer.bQueued) {
            return true;
        }
        // The driver sets the flag from its own thread.
        const volatile DWORD& flags = buffer.header.dwFlags;
        while ((flags & WHDR_DONE) == 0) {
            if (WaitForSingleObject(event, kWaitMilliseconds) != WAIT_OBJECT_0) {
                error = "The sound device stopped playing: it took no more sound.";
                return false;
            }
        }
        waveOutUnprepareHeader(wave, &buffer.header, sizeof(WAVEHDR));
        buffer.bQueued = false;
        return true;
    }

    HWAVEOUT wave = nullptr;
    HANDLE event = nullptr;
    std::array<Buffer, kBuffers> buffers;
    std::size_t next = 0;
};

} // namespace

std::unique_ptr<ToneDevice> MakeSystemToneDevice() {
    return std::make_unique<Win32ToneDevice>();
}

} // namespace tone
