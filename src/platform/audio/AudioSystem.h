#pragma once
// The engine's sound output: holds the audio back end every AudioSource plays through.
//
// One per engine (AudioSystem::Get). It starts with a RecordingAudioBackend, which is what tests
// and headless runs keep. The desktop program calls UseDeviceOrRecording() once at start: it opens
// the SDL audio device, or, when no device can be opened, logs that in one line and keeps
// recording.
// Replacing the back end drops the voices of the old one (sources then report not playing).
#include <memory>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/RecordingAudioBackend.h"

namespace platform {

class Engine;

class AudioSystem {
public:
    explicit AudioSystem(Engine& engine);
    static AudioSystem& Get(Engine& engine);

    // Null installs a new RecordingAudioBackend.
    void UseBackend(std::unique_ptr<AudioBackend> backend);
    // True when the device was opened.
    bool UseDeviceOrRecording();

    AudioBackend& Backend() { return *mBackend; }
    // The recorder when the back end is one, else nullptr.
    RecordingAudioBackend* Recording() { return dynamic_cast<RecordingAudioBackend*>(mBackend.get()); }

    float MasterVolume() const { return mMasterVolume; }
    // Clamped to 0..1; a value that is not a number is logged and ignored.
    void SetMasterVolume(float volume);
    // Silences all sound while the game is away (its window minimised or hidden) and brings it
    // back. Calling either twice is harmless; a back end installed while paused starts paused.
    void Pause();
    void Resume();
    bool IsPaused() const { return mPaused; }
    // The clock voices are timed by: the engine's real time.
    double Now() const;

private:
    Engine* mEngine;
    std::unique_ptr<AudioBackend> mBackend;
    float mMasterVolume = 1.0f;
    bool mPaused = false;
};

}  // namespace platform
