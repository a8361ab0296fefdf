/*
 * Plays clips for a game object through the engine's audio back end. It tracks one main voice,
 * which a new Play replaces, and a list of one-shot voices that may overlap. Both kinds start
 * through the same checks, and Stop or disabling the component ends them all.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/util/DebugLog.h"

namespace platform {

void AudioSource::Awake() {
    // Testing Clip here keeps a source without one from logging a message on waking.
    if (PlayOnAwake && Clip) Play();
}

VoiceId AudioSource::Start(const AudioClipPtr& clip, float volume, bool loop, const char* what) {
    const std::string& name = GetGameObject().Name();
    if (!clip) {
        DebugLog::Log("AudioSource '" + name + "': " + what + " without a clip; nothing plays");
        return NO_VOICE;
    }
    if (!IsActiveAndEnabled()) {
        DebugLog::Log("AudioSource '" + name + "': " + what + " while switched off; nothing plays");
        return NO_VOICE;
    }
    AudioSystem& audio = AudioSystem::Get(GetEngine());
    // A muted source still starts a voice, at gain 0, so it gets an id and counts as playing.
    const float gain = Mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    return audio.Backend().Play({clip, gain, loop, name, audio.Now()});
}

void AudioSource::Play() {
    if (mVoice != NO_VOICE) {
        AudioSystem& audio = AudioSystem::Get(GetEngine());
        audio.Backend().Stop(mVoice, audio.Now());
        // Cleared before the new start, so the stopped voice's id is not kept while Start runs.
        mVoice = NO_VOICE;
    }
    mVoice = Start(Clip, Volume, Loop, "Play");
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    // The product is clamped in Start: a Volume of 0.5 with a scale of 3 plays at 1, not 1.5.
    const VoiceId voice = Start(clip, Volume * volumeScale, false, "PlayOneShot");
    if (voice == NO_VOICE) return;
    AudioSystem& audio = AudioSystem::Get(GetEngine());
    // Forgetting finished voices on each new one-shot keeps the list from growing for as long as
    // the source lives.
    std::erase_if(mOneShots, [&](VoiceId v) { return !audio.Backend().IsPlaying(v, audio.Now()); });
    mOneShots.push_back(voice);
}

void AudioSource::Stop() {
    // The lookup can give null, and then there is no back end to tell and the ids are left as they
    // are.
    auto* audio = GetEngine().FindService<AudioSystem>();
    if (!audio) return;
    if (mVoice != NO_VOICE) audio->Backend().Stop(mVoice, audio->Now());
    for (VoiceId v : mOneShots) audio->Backend().Stop(v, audio->Now());
    mVoice = NO_VOICE;
    mOneShots.clear();
}

// Reports the main voice only; one-shots still sounding do not count.
bool AudioSource::IsPlaying() const {
    if (mVoice == NO_VOICE) return false;
    auto* audio = GetEngine().FindService<AudioSystem>();
    return audio && audio->Backend().IsPlaying(mVoice, audio->Now());
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace platform
