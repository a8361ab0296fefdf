#pragma once
// Sound through the SDL audio device: a software mixer (AudioMixer) runs in SDL's audio callback.
//
// Open() starts SDL's audio subsystem and opens the default output device; it answers nullptr
// (and says why in `whyNot`, logging nothing) when there is none, and the caller falls back to
// recording. The sound libraries' own complaints on the way (ALSA's, on a machine without a sound
// card) are kept off stderr, so the caller's one line is all the player sees. The device is closed
// when the back end is destroyed. Calls come from the main thread; the callback runs on SDL's
// audio thread; one mutex guards the mixer between them.
#include <memory>
#include <mutex>
#include <optional>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioMixer.h"

namespace platform {

class SdlAudioBackend final : public AudioBackend {
public:
    static std::unique_ptr<SdlAudioBackend> Open(std::string* whyNot = nullptr);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    VoiceId Play(const PlayRequest& request) override;
    void Stop(VoiceId voice, double time) override;
    bool IsPlaying(VoiceId voice, double time) const override;
    void SetMasterVolume(float volume) override;
    // Pauses or restarts the SDL device itself: no callback runs while it is paused.
    void SetPaused(bool paused) override;
    std::string Name() const override { return "sdl"; }

    int OutputRate() const;

    int OutputChannels() const;

private:
    // Shared with the audio thread, which gets it as the callback's user data.
    struct Shared {
        std::mutex mutex;
        std::optional<AudioMixer> mixer;
    };
    SdlAudioBackend(unsigned device, std::unique_ptr<Shared> shared);
    static void Callback(void* shared, unsigned char* stream, int bytes);

    unsigned mDevice;
    std::unique_ptr<Shared> mShared;
};

}  // namespace platform
