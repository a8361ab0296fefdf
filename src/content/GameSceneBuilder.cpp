#include "content/GameSceneBuilder.h"

#include "club/Overdog.h"
#include "club/OverdogManager.h"
#include "content/ClubBuilder.h"
#include "content/GameOverlayBuilder.h"
#include "content/InterfaceBuilder.h"
#include "content/LevelLookupsBuilder.h"
#include "content/MainMenuBuilder.h"
#include "content/StageBuilder.h"
#include "core/CountdownController.h"
#include "core/DebuggingManager.h"
#include "core/GameManager.h"
#include "core/GameOptions.h"
#include "core/JsonConverter.h"
#include "core/TimeManager.h"
#include "doll/PlayerManager.h"
#include "input/CameraManager.h"
#include "input/CurrentDoll.h"
#include "input/InputManager.h"
#include "input/Swipe.h"
#include "input/Tap.h"
#include "input/TapOnTime.h"
#include "levels/Level.h"
#include "levels/LevelManager.h"
#include "levels/LevelSlots.h"
#include "panels/TipBoxRewardPanel.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Scene.h"
#include "services/CustomEventManager.h"
#include "services/RemoteConfigManager.h"
#include "services/RewardManager.h"
#include "services/SoundManager.h"
#include "services/VibrationsManager.h"
#include "ui/UIManager.h"
#include "ui/UIPanel.h"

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

template <typename T>
T& Mechanic(GameOptions& options, const char* name) {
    platform::Transform& parent = options.GetTransform();
    return options.GetScene().CreateObject(name, &parent).AddComponent<T>();
}

GameOptions& AddGameOptions(GameManager& gm, const GameOptionsContent& content) {
    GameOptions& options = Manager<GameOptions>(gm, "GameOptions");
    content.ApplyTo(options);
    platform::Transform& parent = options.GetTransform();
    options.CountdownController =
        &options.GetScene().CreateObject("CountdownController", &parent).AddComponent<CountdownController>();
    options.CountdownController->FinishText = GameSceneBuilder::COUNTDOWN_FINISH_TEXT;
    // Indexed by GameMechanics value.
    options.Mechanics = {&Mechanic<Swipe>(options, "Swipe"), &Mechanic<Tap>(options, "Tap"),
                         &Mechanic<TapOnTime>(options, "TapOnTime")};
    options.InputFieldName = MainMenuBuilder::NAME_FIELD_TEMPLATE;
    gm.GameOptions = &options;
    return options;
}

void AddInputManager(GameManager& gm) {
    InputManager& input = Manager<InputManager>(gm, "InputManager");
    input.Interactable = false;
    input.MinimumSwipeDistanceInViewportPoint = GameSceneBuilder::MINIMUM_SWIPE_DISTANCE;
    gm.InputManager = &input;
}

// Set-ups behind the doll: the menu's view matches the stage camera; the three running views
// (chosen by the remote "InGameCameraOption") go from close to high and wide.
void AddCameraManager(GameManager& gm) {
    CameraManager& camera = Manager<CameraManager>(gm, "CameraManager");
    camera.StartingCameraOption = {{0, 5.6f, -7.5f}, {21, 0, 0}, 60, {0, 5.6f, 7.5f}};
    camera.InGameCameraOptions = {
        {{0, 5.0f, -6.5f}, {24, 0, 0}, 58, {0, 5.0f, 6.5f}},
        {{0, 6.0f, -7.5f}, {28, 0, 0}, 60, {0, 6.0f, 7.5f}},
        {{0, 7.5f, -8.5f}, {34, 0, 0}, 64, {0, 7.5f, 8.5f}},
    };
    camera.BodyResizeCameraOption = {{0, 3.2f, -5.0f}, {16, 0, 0}, 55, {0, 3.2f, 5.0f}};
    camera.HairChangeCameraOption = {{0, 3.0f, -4.5f}, {14, 0, 0}, 52, {0, 3.0f, 4.5f}};
    camera.SkillDoorCameraOption = {{0, 4.0f, -6.0f}, {20, 0, 0}, 56, {0, 4.0f, 6.0f}};
    camera.IdleEnterCameraOption = {{0, 14.0f, -10.0f}, {50, 0, 0}, 60, {0, 14.0f, -10.0f}};
    camera.IdleExitCameraOption = {{0, 9.0f, -6.0f}, {35, 0, 0}, 60, {0, 9.0f, -6.0f}};
    platform::Transform& parent = camera.GetTransform();
    platform::GameObject& exitPoint = camera.GetScene().CreateObject("IdleExitCameraPoint", &parent);
    exitPoint.GetTransform().SetPosition({0, 9.0f, 60.0f});
    camera.LevelEndIdleExitCameraPosition = &exitPoint.GetTransform();
    gm.CameraManager = &camera;
}

// The level manager with its slots (one object each, "Level1" ...), lookups and the finish platform.
void AddLevelManager(GameManager& gm) {
    LevelManager& levels = Manager<LevelManager>(gm, "LevelManager");
    platform::Transform& parent = levels.GetTransform();
    for (int slot = 0; slot < LevelSlots::COUNT; ++slot) {
        Level& level =
            levels.GetScene().CreateObject(LevelSlots::ObjectName(slot), &parent).AddComponent<Level>();
        level.Address = LevelSlots::Address(slot);
        levels.Levels.push_back(&level);
    }
    LevelLookupsBuilder::Fill(levels);
    levels.LevelFinishPlatform = &StageBuilder::BuildFinishPlatform(levels.GetScene());
    gm.LevelManager = &levels;
}

// Every manager the game has today, in the order of the start-up.
void AddManagers(GameManager& gm, const GameOptionsContent& options) {
    gm.RemoteConfigManager = &Manager<Brevan::RemoteConfig::RemoteConfigManager>(gm, "RemoteConfigManager");
    AddGameOptions(gm, options);
    gm.JsonConverter = &Manager<JsonConverter>(gm, "JsonConverter");
    AddInputManager(gm);
    AddSoundManager(gm);
    gm.PlayerManager = &Manager<PlayerManager>(gm, "PlayerManager");
    AddLevelManager(gm);
    gm.VibrationsManager = &Manager<VibrationsManager>(gm, "VibrationsManager");
    gm.RewardManager = &Manager<RewardManager>(gm, "RewardManager");
    AddCameraManager(gm);
    gm.CustomEventManager = &Manager<Brevan::Events::CustomEventManager>(gm, "CustomEventManager");
    gm.DebuggingManager = &Manager<DebuggingManager>(gm, "DebuggingManager");
    // Not one of the game manager's references: the B key pauses on its own.
    Manager<TimeManager>(gm, "TimeManager");
}

// The tip box pop-up opens when the overdog steps onto the box and slides out when it steps off.
void ConnectTipBox(UIManager& interface, const ClubBuilder::Result& club) {
    auto* popUp = interface.GetPanelAs<TipBoxRewardPanel>(Panels::TipBoxReward);
    if (!popUp) return;
    popUp->TipBox = club.TipBox;
    Overdog* overdog = club.OverdogManager ? club.OverdogManager->Overdog : nullptr;
    if (!overdog) return;
    overdog->OnTipBoxEntered = [popUp, life = popUp->Watch()] {
        if (!life.expired()) popUp->ShowPanel();
    };
    overdog->OnTipBoxExited = [popUp, life = popUp->Watch()] {
        if (!life.expired()) popUp->FadeOut();
    };
}

}  // namespace

void GameSceneBuilder::Build(platform::Scene& scene) {
    Build(scene, GameOptionsContent{});
}

void GameSceneBuilder::Build(platform::Scene& scene, const GameOptionsContent& options) {
    GameManager& gameManager = scene.CreateObject(GAME_MANAGER).AddComponent<GameManager>();
    ResetSteering();  // a new game hands the doll no steering yet
    AddManagers(gameManager, options);
    StageBuilder::Build(scene);
    UIManager& interface = InterfaceBuilder::Build(scene, gameManager, options.GameMechanic);
    // The options' name field goes into the main menu (GetPanel works before the start-up).
    if (UIPanel* mainMenu = interface.GetPanel(Panels::MainMenu))
        gameManager.GameOptions->NameFieldParent = &mainMenu->GetTransform();
    // The idle club, hidden until the idle mode is entered.
    const ClubBuilder::Result club = ClubBuilder::Build(scene, gameManager);
    ConnectTipBox(interface, club);
    gameManager.GameOptions->CountdownController->CountdownText =
        &GameOverlayBuilder::Build(scene, gameManager);
}
