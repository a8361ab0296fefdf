/*
 * Routes each sound request to one of three audio sources through a single gate, PlayOn, which
 * checks the switch, the channel and the clip before playing. Initialize fills in missing channels
 * and then loads the saved switch. The Play methods differ only in the channel and clip array they
 * pass, with the enum value as the index. ToggleSound saves the new state, while SetIsSoundOn
 * changes it in memory only.
 */
#include "services/SoundManager.h"

#include <string>

#include "core/Constants.h"
#include "core/GameServices.h"
#include "core/PreferenceFlags.h"
#include "platform/audio/AudioClipFactory.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/util/DebugLog.h"
#include "platform/util/EnumTraits.h"

const SoundManager::ClickClips& SoundManager::DefaultClickClips() {
    using Factory = platform::AudioClipFactory;
    // The order of this list is the lookup: a sound whose enum value is 1 gets the second clip, so
    // the list must follow the enum. It is built on the first call, and each manager's member
    // array is a copy, so replacing a clip there leaves these defaults unchanged.
    static const ClickClips clips{Factory::Click(), Factory::Purchase(), Factory::Upgrade()};
    return clips;
}

const SoundManager::GameStateClips& SoundManager::DefaultGameStateClips() {
    using Factory = platform::AudioClipFactory;
    static const GameStateClips clips{Factory::Countdown(), Factory::ReadyGo(), Factory::Success(),
                                      Factory::LevelFinish()};
    return clips;
}

const SoundManager::InteractionClips& SoundManager::DefaultInteractionClips() {
    using Factory = platform::AudioClipFactory;
    static const InteractionClips clips{Factory::Fail(), Factory::Fire(), Factory::Win()};
    return clips;
}

void SoundManager::Initialize(::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    EnsureChannel(ClickAudioSource, "ClickAudioSource");
    EnsureChannel(GameStateAudioSource, "GameStateAudioSource");
    EnsureChannel(PlayerInteractionAudioSource, "PlayerInteractionAudioSource");
    InitializeSoundState();
}

platform::AudioSource& SoundManager::EnsureChannel(platform::AudioSource*& channel, const char* name) {
    // The pointer is taken by reference, so the new source lands in the caller's member. A channel
    // already set by the scene is kept, and a repeated call creates nothing.
    if (!channel)
        channel = &GetScene().CreateObject(name, &GetTransform()).AddComponent<platform::AudioSource>();
    return *channel;
}

void SoundManager::InitializeSoundState() {
    mIsSoundOn =
        PreferenceFlags::Read(GameServices::Of(GetEngine()).Preferences(), Constants::SOUND_STATE, true);
}

void SoundManager::SaveSoundChangeState() {
    PreferenceFlags::Write(GameServices::Of(GetEngine()).Preferences(), Constants::SOUND_STATE, mIsSoundOn);
}

void SoundManager::ToggleSound() {
    // Flipped before saving, because the save writes the current value of the member.
    mIsSoundOn = !mIsSoundOn;
    SaveSoundChangeState();
}

void SoundManager::PlayClickSound(ClickSounds sound) {
    PlayOn(ClickAudioSource, ClickAudioClips, platform::ToInt(sound));
}

void SoundManager::PlayGameStateSound(GameStateSounds sound) {
    PlayOn(GameStateAudioSource, GameStateAudioClips, platform::ToInt(sound));
}

void SoundManager::PlayPlayerInteractionSound(PlayerInteractionSounds sound) {
    PlayOn(PlayerInteractionAudioSource, PlayerInteractionAudioClips, platform::ToInt(sound));
}

template <typename Clips>
void SoundManager::PlayOn(platform::AudioSource* channel, const Clips& clips, int index) {
    // Checked before the index, so a muted game logs nothing about a missing clip.
    if (!mIsSoundOn || !channel) return;
    // Valid indexes run from 0 to clips.size() - 1. The null test comes last because it reads the
    // array, which is only allowed once both range tests have passed. An empty slot is logged like
    // an index out of range.
    if (index < 0 || static_cast<std::size_t>(index) >= clips.size() ||
        !clips[static_cast<std::size_t>(index)]) {
        platform::DebugLog::Log("SoundManager: no sound " + std::to_string(index) + " for " +
                                channel->GetGameObject().Name() + "; nothing played");
        return;
    }
    channel->Clip = clips[static_cast<std::size_t>(index)];
    channel->Play();
}
