// The tone through ALSA's "default" PCM, which is also where PulseAudio or PipeWire take
// it when they run.
#include "tone/ToneDevice.h"

#include <alsa/asoundlib.h>

#include <cerrno>

namespace tone {
namespace {

constexpr const char* kPcmName = "default";
// Room for a few of the player's pieces: short enough that the pitch follows the unit's
// turning without a lag the installer hears.
constexpr unsigned kLatencyMicroseconds = 50000;
// An underrun is recovered in place; a device that keeps failing after that is given up.
constexpr int kRecoveries = 3;

// ALSA's own messages go to stderr; ours carry the reason to the window instead.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

std::string DeviceText(const char* what, int error) {
    return std::string("The sound device \"") + kPcmName + "\" " + what + ": " +
           snd_strerror(error);
}

class AlsaToneDevice final : public ToneDevice {
public:
    ~AlsaToneDevice() override { Close(); }

    bool Open(int sampleRate, std::string& error) override {
        Close();
        snd_lib_error_set_handler(QuietAlsa);
        // Opened without blocking so that a device another program holds exclusively fails
        // at once instead of hanging the sound thread; written to blocking.
        int result = snd_pcm_open(&pcm, kPcmName, SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
        if (result < 0) {
            pcm = nullptr;
            error = DeviceText("cannot be opened", result);
            return false;
        }
        result = snd_pcm_nonblock(pcm, 0);
        if (result >= 0) {
            // Resampling allowed, so that a card without 22050 Hz still plays the tone.
            result =
                snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, 1,
                                   static_cast<unsigned>(sampleRate), 1, kLatencyMicroseconds);
        }
        if (result < 0) {
            Close();
            error = DeviceText("cannot play the tone", result);
            return false;
        }
        return true;
    }

    bool Write(std::span<const std::int16_t> samples, std::string& error) override {
        int recoveries = 0;
        while (!samples.empty()) {
            const snd_pcm_sframes_t written = snd_pcm_writei(pcm, samples.data(), samples.size());
            if (written >= 0) {
                samples = samples.subspan(static_cast<std::size_t>(written));
                continue;
            }
            // An underrun (-EPIPE) or a suspend (-ESTRPIPE) is survivable; snd_pcm_recover
            // hands back any other error.
            const int result = snd_pcm_recover(pcm, static_cast<int>(written), 1);
            if (result < 0 || ++recoveries > kRecoveries) {
                error = DeviceText("stopped playing", result < 0 ? result : -EPIPE);
                return false;
            }
        }
        return true;
    }

    void Close() override {
        if (pcm != nullptr) {
            snd_pcm_close(pcm);
            pcm = nullptr;
        }
    }

private:
    snd_pcm_t* pcm = nullptr;
};

} // namespace

std::unique_ptr<ToneDevice> MakeSystemToneDevice() {
    return std::make_unique<AlsaToneDevice>();
}

} // namespace tone
