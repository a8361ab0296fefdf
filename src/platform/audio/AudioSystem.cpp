/*
 * Holds the current audio back end and forwards master volume and pause changes to it. Both
 * settings are also kept here, so UseBackend can hand them to a replacement. The constructor
 * installs a recorder, so there is a back end to call before the first UseBackend.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/SdlAudioBackend.h"
#include "platform/engine/Engine.h"
#include "platform/util/DebugLog.h"

namespace platform {

AudioSystem::AudioSystem(Engine& engine)
    : mEngine(&engine), mBackend(std::make_unique<RecordingAudioBackend>()) {}

AudioSystem& AudioSystem::Get(Engine& engine) {
    return engine.GetOrAddService<AudioSystem>(engine);
}

void AudioSystem::UseBackend(std::unique_ptr<AudioBackend> backend) {
    mBackend = backend ? std::move(backend) : std::make_unique<RecordingAudioBackend>();
    // A new back end starts from its own defaults: with the master volume at 0.5, a fresh recorder
    // would still report 1.
    mBackend->SetMasterVolume(mMasterVolume);
    if (mPaused) mBackend->SetPaused(true);
}

bool AudioSystem::UseDeviceOrRecording() {
    std::string whyNot;
    if (auto device = SdlAudioBackend::Open(&whyNot)) {
        UseBackend(std::move(device));
        return true;
    }
    DebugLog::Log("Audio: no sound device (" + whyNot + "); sounds are recorded instead of played");
    UseBackend(nullptr);
    return false;
}

void AudioSystem::SetMasterVolume(float volume) {
    // std::clamp would let NaN through, because every comparison with it is false.
    if (std::isnan(volume)) {
        DebugLog::Log("Audio: master volume is not a number; kept at " + std::to_string(mMasterVolume));
        return;
    }
    mMasterVolume = std::clamp(volume, 0.0f, 1.0f);
    mBackend->SetMasterVolume(mMasterVolume);
}

void AudioSystem::Pause() {
    mPaused = true;
    mBackend->SetPaused(true);
}

void AudioSystem::Resume() {
    mPaused = false;
    mBackend->SetPaused(false);
}

double AudioSystem::Now() const {
    return mEngine->GetTime().RealTime();
}

}  // namespace platform
