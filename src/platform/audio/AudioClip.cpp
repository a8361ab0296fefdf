/*
 * Holds a clip's samples, either checked at construction or made once on demand. Both routes pass
 * through the same repair and end by setting mReady, which lets later readers skip the once-only
 * call. Name, rate and count are fixed in the constructor, so they can be read without making any
 * samples.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "platform/util/DebugLog.h"

namespace platform {

namespace {

int CheckedRate(const std::string& name, int sampleRate) {
    if (sampleRate > 0) return sampleRate;
    DebugLog::Log("AudioClip '" + name + "': sample rate " + std::to_string(sampleRate) +
                  " is not positive; using " + std::to_string(AudioClip::DEFAULT_SAMPLE_RATE));
    return AudioClip::DEFAULT_SAMPLE_RATE;
}

}  // namespace

// The initializers depend on the member order in the class: mName is set before CheckedRate logs
// it, and the size is read before the samples are moved away.
AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : mName(std::move(name)),
      mSampleRate(CheckedRate(mName, sampleRate)),
      mSampleCount(static_cast<int>(samples.size())),
      mSamples(std::move(samples)) {
    Repair(mSamples);
    mReady.store(true, std::memory_order_release);
}

AudioClip::AudioClip(std::string name, int sampleRate, int sampleCount, Synthesizer synthesize)
    : mName(std::move(name)),
      mSampleRate(CheckedRate(mName, sampleRate)),
      mSampleCount(std::max(0, sampleCount)),
      mSynthesize(std::move(synthesize)) {}

// Only NaN and infinities are replaced; finite values beyond −1..1 stay as they are.
void AudioClip::Repair(std::vector<float>& samples) const {
    int bad = 0;
    for (float& s : samples) {
        if (!std::isfinite(s)) {
            s = 0.0f;
            ++bad;
        }
    }
    if (bad > 0)
        DebugLog::Log("AudioClip '" + mName + "': " + std::to_string(bad) +
                      " samples were not numbers; silenced");
}

void AudioClip::Synthesize() const {
    std::vector<float> samples = mSynthesize ? mSynthesize() : std::vector<float>{};
    // The length was promised at construction, so the recipe's result has to match it; an empty
    // recipe gives pure silence.
    samples.resize(static_cast<std::size_t>(mSampleCount), 0.0f);
    Repair(samples);
    mSamples = std::move(samples);
    mSynthesize = nullptr;  // what the recipe captured is no longer needed
    // Set last: the release store pairs with the acquire load in IsSynthesized, so a thread that
    // sees true also sees the finished samples.
    mReady.store(true, std::memory_order_release);
}

const std::vector<float>& AudioClip::Samples() const {
    if (!IsSynthesized()) std::call_once(mOnce, [this] { Synthesize(); });
    return mSamples;
}

float AudioClip::PeakAmplitude() const {
    float peak = 0.0f;
    for (float s : Samples()) peak = std::max(peak, std::fabs(s));
    return peak;
}

}  // namespace platform
