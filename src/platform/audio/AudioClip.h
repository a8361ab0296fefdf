#pragma once
// A sound: mono PCM samples in −1..1 at a sample rate, with a name for logs and recordings.
//
// A clip is either given its samples, or made from a recipe the first time its samples are asked
// for (Samples(), PeakAmplitude(); the device back end asks when it starts playing the clip). Its
// name, rate and length are known from the start, so where sound is only recorded (tests,
// headless runs) a clip is never synthesized at all.
//
// Immutable once made and shared (AudioClipPtr) by every source that plays it. Samples() may be
// called from any thread: the recipe runs once, and everyone waits for that one run.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

class AudioClip {
public:
    static constexpr int DEFAULT_SAMPLE_RATE = 44100;
    using Synthesizer = std::function<std::vector<float>()>;

    // A non-positive sample rate is logged and replaced by DEFAULT_SAMPLE_RATE; samples that are
    // not finite numbers become silence.
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);
    // A clip of `sampleCount` samples that `synthesize` makes on first use (it is then released).
    // What it makes is fitted to `sampleCount` (cut, or padded with silence) and repaired as above.
    AudioClip(std::string name, int sampleRate, int sampleCount, Synthesizer synthesize);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return mName; }
    int SampleRate() const { return mSampleRate; }
    // Synthesizes the clip when that has not happened yet.
    const std::vector<float>& Samples() const;
    int SampleCount() const { return mSampleCount; }
    // Duration in seconds.
    float Length() const { return static_cast<float>(mSampleCount) / static_cast<float>(mSampleRate); }
    float PeakAmplitude() const;
    // Whether the samples exist yet.
    bool IsSynthesized() const { return mReady.load(std::memory_order_acquire); }

private:
    void Repair(std::vector<float>& samples) const;
    void Synthesize() const;

    std::string mName;
    int mSampleRate;
    int mSampleCount;
    mutable Synthesizer mSynthesize;
    mutable std::vector<float> mSamples;
    mutable std::once_flag mOnce;
    mutable std::atomic<bool> mReady{false};
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace platform
