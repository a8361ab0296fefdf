#pragma once
// Mixes the playing voices into an output buffer: the heart of the device back end, kept apart
// from SDL so that it can be tested without a sound card.
//
// Each voice reads its clip at the clip's own rate, resampled (linear interpolation) to the output
// rate, times its volume and the master volume; the sum is clipped to −1..1 and written to every
// output channel. A voice that reaches the end of its clip ends (or starts over when looping).
// Not thread-safe by itself: the owner locks around every call.
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace platform {

class AudioMixer {
public:
    // A non-positive rate or channel count is logged and replaced by 44100 Hz / 2 channels.
    AudioMixer(int outputRate, int channels);

    // Makes the clip's samples if they are not made yet (so Mix never has to).
    VoiceId Add(AudioClipPtr clip, float volume, bool loop);
    void Remove(VoiceId voice);
    bool IsActive(VoiceId voice) const;
    std::size_t ActiveCount() const { return mVoices.size(); }
    void SetMasterVolume(float volume) { mMasterVolume = volume; }

    // Fills `frames` frames of interleaved samples.
    void Mix(float* out, int frames);

    int OutputRate() const { return mOutputRate; }
    int Channels() const { return mChannels; }

private:
    struct Voice {
        VoiceId id;
        AudioClipPtr clip;
        double position;  // in clip samples
        double step;      // clip samples per output frame
        float volume;
        bool loop;
    };
    float Sample(const Voice& voice) const;

    int mOutputRate;
    int mChannels;
    float mMasterVolume = 1.0f;
    std::vector<Voice> mVoices;
    VoiceId mNextId = 1;
};

}  // namespace platform
