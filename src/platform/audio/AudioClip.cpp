#include "platform/audio/AudioClip.h"

#include <cmath>

#include "platform/util/DebugLog.h"

namespace platform {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : mName(std::move(name)), mSampleRate(sampleRate), mSamples(std::move(samples)) {
    if (mSampleRate <= 0) {
        DebugLog::Log("AudioClip '" + mName + "': sample rate " + std::to_string(sampleRate) +
                      " is not positive; using " + std::to_string(DEFAULT_SAMPLE_RATE));
        mSampleRate = DEFAULT_SAMPLE_RATE;
    }
    int bad = 0;
    for (float& s : mSamples) {
        if (!std::isfinite(s)) {
            s = 0.0f;
            ++bad;
        }
    }
    if (bad > 0)
        DebugLog::Log("AudioClip '" + mName + "': " + std::to_string(bad) +
                      " samples were not numbers; silenced");
}

float AudioClip::PeakAmplitude() const {
    float peak = 0.0f;
    for (float s : mSamples) peak = std::max(peak, std::fabs(s));
    return peak;
}

}  // namespace platform
