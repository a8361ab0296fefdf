#pragma once
// A sound channel on a scene object: plays its Clip through the engine's AudioSystem.
//
// Play() starts Clip from the beginning and cuts whatever this source was playing with Play()
// (one sound per channel). PlayOneShot() plays a clip over it without cutting anything. Stop()
// cuts both. Switching the source or its object off stops it too. Volume (0..1) and Loop are read
// when a sound starts. Play without a clip, or on a source that is switched off, is logged and
// does nothing.
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/scene/Component.h"

namespace platform {

class AudioSource : public Component {
public:
    AudioClipPtr Clip;
    float Volume = 1.0f;
    bool Loop = false;
    bool Mute = false;
    bool PlayOnAwake = false;

    void Play();
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
    void Stop();
    // Whether the sound started by Play() is still sounding.
    bool IsPlaying() const;

    void Awake() override;
    void OnDisable() override;

private:
    VoiceId Start(const AudioClipPtr& clip, float volume, bool loop, const char* what);
    VoiceId mVoice = NO_VOICE;
    std::vector<VoiceId> mOneShots;
};

}  // namespace platform
