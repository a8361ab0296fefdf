/*
 * Keeps a list of voices, each with a fractional read position in its clip, and sums them into the
 * output buffer. Add prepares the samples and the step, Mix moves the positions forward and drops
 * finished voices, and Remove ends one early. A looping voice stays until it is removed.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/util/DebugLog.h"

namespace platform {

AudioMixer::AudioMixer(int outputRate, int channels) : mOutputRate(outputRate), mChannels(channels) {
    if (mOutputRate <= 0 || mChannels <= 0) {
        DebugLog::Log("AudioMixer: output " + std::to_string(outputRate) + " Hz with " +
                      std::to_string(channels) + " channels is not usable; mixing at 44100 Hz stereo");
        mOutputRate = 44100;
        mChannels = 2;
    }
}

VoiceId AudioMixer::Add(AudioClipPtr clip, float volume, bool loop) {
    // Empty clips are refused because Sample needs at least one sample and the loop wrap divides
    // by the length.
    if (!clip || clip->SampleCount() == 0) return NO_VOICE;
    clip->Samples();  // synthesized here, on the caller's thread, never inside Mix
    // A 22050 Hz clip on a 44100 Hz output gets a step of 0.5, so each clip sample spans two
    // frames.
    const double step = static_cast<double>(clip->SampleRate()) / mOutputRate;
    const VoiceId id = mNextId++;
    mVoices.push_back({id, std::move(clip), 0.0, step, volume, loop});
    return id;
}

void AudioMixer::Remove(VoiceId voice) {
    std::erase_if(mVoices, [voice](const Voice& v) { return v.id == voice; });
}

bool AudioMixer::IsActive(VoiceId voice) const {
    return std::any_of(mVoices.begin(), mVoices.end(), [voice](const Voice& v) { return v.id == voice; });
}

// Needs a position inside the clip, which Mix ensures before calling. Position 2.25 gives three
// quarters of sample 2 plus one quarter of sample 3.
float AudioMixer::Sample(const Voice& voice) const {
    const std::vector<float>& samples = voice.clip->Samples();
    const auto count = static_cast<std::size_t>(samples.size());
    const auto index = static_cast<std::size_t>(voice.position);
    const float frac = static_cast<float>(voice.position - static_cast<double>(index));
    const float a = samples[index];
    // Past the last sample a loop blends into its first one, avoiding a jump at the seam; a single
    // play holds the last value.
    const std::size_t nextIndex = index + 1 < count ? index + 1 : (voice.loop ? 0 : index);
    const float b = samples[nextIndex];
    return a + (b - a) * frac;
}

void AudioMixer::Mix(float* out, int frames) {
    std::fill(out, out + static_cast<std::size_t>(frames) * mChannels, 0.0f);
    for (Voice& voice : mVoices) {
        const double length = static_cast<double>(voice.clip->SampleCount());
        for (int f = 0; f < frames; ++f) {
            if (voice.position >= length) {
                if (!voice.loop) break;
                // Keeps the overshoot, so the loop stays in time: with length 100, position 100.5
                // becomes 0.5.
                voice.position = std::fmod(voice.position, length);
            }
            const float s = Sample(voice) * voice.volume;
            for (int c = 0; c < mChannels; ++c) out[static_cast<std::size_t>(f) * mChannels + c] += s;
            voice.position += voice.step;
        }
    }
    // Ended voices go only after the mixing loop, since erasing inside it would upset the
    // iteration.
    std::erase_if(mVoices, [](const Voice& v) {
        return !v.loop && v.position >= static_cast<double>(v.clip->SampleCount());
    });
    // Master volume comes before the clamp: two voices summing to 1.6 at master 0.5 give 0.8,
    // undistorted.
    for (int i = 0; i < frames * mChannels; ++i) out[i] = std::clamp(out[i] * mMasterVolume, -1.0f, 1.0f);
}

}  // namespace platform
