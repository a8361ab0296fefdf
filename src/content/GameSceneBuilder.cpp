#include "content/GameSceneBuilder.h"

#include "content/ClubBuilder.h"
#include "content/GameOverlayBuilder.h"
#include "content/StageBuilder.h"
#include "core/CountdownController.h"
#include "core/DebuggingManager.h"
#include "core/GameManager.h"
#include "core/GameOptions.h"
#include "core/JsonConverter.h"
#include "core/TimeManager.h"
#include "doll/PlayerManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Scene.h"
#include "services/CustomEventManager.h"
#include "services/RemoteConfigManager.h"
#include "services/RewardManager.h"
#include "services/SoundManager.h"
#include "services/VibrationsManager.h"

namespace {

// A manager on its own object under the game manager, named after its class.
template <typename T>
T& Manager(GameManager& gameManager, const char* name) {
    platform::Transform& root = gameManager.GetTransform();
    return root.GetGameObject().GetScene().CreateObject(name, &root).AddComponent<T>();
}

platform::AudioSource& Channel(SoundManager& soundManager, const char* name) {
    platform::Transform& parent = soundManager.GetTransform();
    return soundManager.GetScene().CreateObject(name, &parent).AddComponent<platform::AudioSource>();
}

void AddSoundManager(GameManager& gm) {
    SoundManager& sound = Manager<SoundManager>(gm, "SoundManager");
    sound.ClickAudioSource = &Channel(sound, "ClickAudioSource");
    sound.GameStateAudioSource = &Channel(sound, "GameStateAudioSource");
    sound.PlayerInteractionAudioSource = &Channel(sound, "PlayerInteractionAudioSource");
    gm.SoundManager = &sound;
}

GameOptions& AddGameOptions(GameManager& gm) {
    GameOptions& options = Manager<GameOptions>(gm, "GameOptions");
    options.UseCountdown = true;
    platform::Transform& parent = options.GetTransform();
    options.CountdownController =
        &options.GetScene().CreateObject("CountdownController", &parent).AddComponent<CountdownController>();
    options.CountdownController->FinishText = GameSceneBuilder::COUNTDOWN_FINISH_TEXT;
    gm.GameOptions = &options;
    return options;
}

// Every manager the game has today, in the order of the start-up.
void AddManagers(GameManager& gm) {
    gm.RemoteConfigManager = &Manager<Brevan::RemoteConfig::RemoteConfigManager>(gm, "RemoteConfigManager");
    AddGameOptions(gm);
    gm.JsonConverter = &Manager<JsonConverter>(gm, "JsonConverter");
    AddSoundManager(gm);
    gm.PlayerManager = &Manager<PlayerManager>(gm, "PlayerManager");
    gm.VibrationsManager = &Manager<VibrationsManager>(gm, "VibrationsManager");
    gm.RewardManager = &Manager<RewardManager>(gm, "RewardManager");
    gm.CustomEventManager = &Manager<Brevan::Events::CustomEventManager>(gm, "CustomEventManager");
    gm.DebuggingManager = &Manager<DebuggingManager>(gm, "DebuggingManager");
    // Not one of the game manager's references: the B key pauses on its own.
    Manager<TimeManager>(gm, "TimeManager");
}

}  // namespace

void GameSceneBuilder::Build(platform::Scene& scene) {
    GameManager& gameManager = scene.CreateObject(GAME_MANAGER).AddComponent<GameManager>();
    AddManagers(gameManager);
    StageBuilder::Build(scene);
    // The idle club, hidden until the idle mode is entered.
    ClubBuilder::Build(scene, gameManager);
    gameManager.GameOptions->CountdownController->CountdownText =
        &GameOverlayBuilder::Build(scene, gameManager);
}
