#pragma once
// A sound: mono PCM samples in −1..1 at a sample rate, with a name for logs and recordings.
//
// Immutable once made and shared (AudioClipPtr) by every source that plays it; the audio device's
// thread reads the samples while the game thread holds the pointer, which is safe because nobody
// writes them.
#include <memory>
#include <string>
#include <vector>

namespace platform {

class AudioClip {
public:
    static constexpr int DEFAULT_SAMPLE_RATE = 44100;

    // A non-positive sample rate is logged and replaced by DEFAULT_SAMPLE_RATE; samples that are
    // not finite numbers become silence.
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);

    const std::string& Name() const { return mName; }
    int SampleRate() const { return mSampleRate; }
    const std::vector<float>& Samples() const { return mSamples; }
    int SampleCount() const { return static_cast<int>(mSamples.size()); }
    // Duration in seconds.
    float Length() const { return static_cast<float>(mSamples.size()) / static_cast<float>(mSampleRate); }
    float PeakAmplitude() const;

private:
    std::string mName;
    int mSampleRate;
    std::vector<float> mSamples;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace platform
