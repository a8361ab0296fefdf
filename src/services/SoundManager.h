#pragma once
// The game's short sounds on three channels — interface clicks, game-state cues, doll interactions —
// and the sound switch, saved under "SoundState" (1 on, 0 off; absent means on).
//
// A sound put on a channel cuts the one still playing there. With sound off nothing plays, and
// nothing missed is replayed when it comes back on. The clips are made in code (AudioClipFactory);
// scene data may replace them. A channel left unset gets its own audio source on a child object named
// after the channel, so every channel always exists.
// Initialised by the game manager after the input manager.
#include <array>

#include "core/CustomBehaviour.h"
#include "core/Enums.h"
#include "platform/audio/AudioClip.h"

namespace platform {
class AudioSource;
}

class SoundManager : public CustomBehaviour {
public:
    using ClickClips = std::array<platform::AudioClipPtr, static_cast<std::size_t>(ClickSounds::MAX)>;
    using GameStateClips = std::array<platform::AudioClipPtr, static_cast<std::size_t>(GameStateSounds::MAX)>;
    using InteractionClips =
        std::array<platform::AudioClipPtr, static_cast<std::size_t>(PlayerInteractionSounds::MAX)>;

    platform::AudioSource* ClickAudioSource = nullptr;
    ClickClips ClickAudioClips = DefaultClickClips();
    platform::AudioSource* GameStateAudioSource = nullptr;
    GameStateClips GameStateAudioClips = DefaultGameStateClips();
    platform::AudioSource* PlayerInteractionAudioSource = nullptr;
    InteractionClips PlayerInteractionAudioClips = DefaultInteractionClips();

    void Initialize(::GameManager& gameManager) override;

    bool IsSoundOn() const { return mIsSoundOn; }
    void SetIsSoundOn(bool on) { mIsSoundOn = on; }

    // Sound is on exactly when the stored "SoundState" is 1; an absent key counts as 1.
    void InitializeSoundState();
    // Stores 1 or 0 under "SoundState" and flushes.
    void SaveSoundChangeState();
    void ToggleSound();

    void PlayClickSound(ClickSounds sound);
    void PlayGameStateSound(GameStateSounds sound);
    void PlayPlayerInteractionSound(PlayerInteractionSounds sound);

    // The synthesized cues, made once and shared (clips are immutable).
    static const ClickClips& DefaultClickClips();
    static const GameStateClips& DefaultGameStateClips();
    static const InteractionClips& DefaultInteractionClips();

private:
    platform::AudioSource& EnsureChannel(platform::AudioSource*& channel, const char* name);
    template <typename Clips>
    void PlayOn(platform::AudioSource* channel, const Clips& clips, int index);

    bool mIsSoundOn = true;
};
