#pragma once
// Where sounds go: the audio device (SdlAudioBackend) or a recorder (RecordingAudioBackend, for
// tests, headless runs and machines without sound).
//
// A played clip becomes a voice with an id; the caller stops it or asks whether it still sounds.
// Times are the engine's real time in seconds (sound is not slowed by the game's time scale).
// Ids are never reused; an unknown or finished id is simply not playing. Main thread only (a
// device back end synchronises with its own audio thread).
#include <cstdint>
#include <string>

#include "platform/audio/AudioClip.h"

namespace platform {

using VoiceId = std::uint64_t;
inline constexpr VoiceId NO_VOICE = 0;

struct PlayRequest {
    AudioClipPtr Clip;
    float Volume = 1.0f;
    bool Loop = false;
    std::string SourceName;  // the object that plays it, for recordings and logs
    double Time = 0.0;       // when it starts
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual VoiceId Play(const PlayRequest& request) = 0;
    virtual void Stop(VoiceId voice, double time) = 0;
    virtual bool IsPlaying(VoiceId voice, double time) const = 0;
    virtual void SetMasterVolume(float volume) = 0;
    // A paused back end makes no sound at all (the device stops asking for samples) until it is
    // resumed. Voices are not stopped by it.
    virtual void SetPaused(bool paused) = 0;
    virtual std::string Name() const = 0;
};

}  // namespace platform
