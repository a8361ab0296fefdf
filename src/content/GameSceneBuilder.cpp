#include "content/GameSceneBuilder.h"

#include <memory>

#include "club/Overdog.h"
#include "club/OverdogManager.h"
#include "club/PlayerDollBridge.h"
#include "content/ClubActivation.h"
#include "content/ClubBuilder.h"
#include "content/DollBuilder.h"
#include "content/FinishBuilder.h"
#include "content/GameOverlayBuilder.h"
#include "content/InterfaceBuilder.h"
#include "content/LevelLookupsBuilder.h"
#include "content/MainMenuBuilder.h"
#include "content/StageBuilder.h"
#include "content/TapOnTimeBuilder.h"
#include "core/CountdownController.h"
#include "core/DebuggingManager.h"
#include "core/GameManager.h"
#include "core/GameOptions.h"
#include "core/JsonConverter.h"
#include "core/TimeManager.h"
#include "doll/DollDataHandler.h"
#include "finish/Confetti.h"
#include "finish/LevelFinishPlatform.h"
#include "platform/ui/Text.h"
#include "doll/PlayerManager.h"
#include "doll/PlayerSerializer.h"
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
#include "platform/scene/GameObject.h"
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
    TapOnTimeBuilder::RegisterTemplates(options.GetEngine());
    TapOnTime& tapOnTime = Mechanic<TapOnTime>(options, "TapOnTime");
    TapOnTimeBuilder::Configure(tapOnTime);
    options.Mechanics = {&Mechanic<Swipe>(options, "Swipe"), &Mechanic<Tap>(options, "Tap"), &tapOnTime};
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

// The player manager with its doll serializer (on its own object under the manager).
void AddPlayerManager(GameManager& gm) {
    PlayerManager& players = Manager<PlayerManager>(gm, "PlayerManager");
    platform::Transform& parent = players.GetTransform();
    PlayerSerializer& serializer =
        players.GetScene().CreateObject("PlayerSerializer", &parent).AddComponent<PlayerSerializer>();
    serializer.PlayerPrefab = DollBuilder::TEMPLATE;
    players.Serializer = &serializer;
    gm.PlayerManager = &players;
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
    // High enough to look over the row's doors at her on the risen lift, feet and all.
    camera.SkillDoorCameraOption = {{0, 5.6f, -6.0f}, {30, 0, 0}, 56, {0, 5.6f, 6.0f}};
    camera.IdleEnterCameraOption = {{0, 13.0f, -8.5f}, {53, 0, 0}, 58, {0, 13.0f, -8.5f}};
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
    CustomBehaviour& finish = StageBuilder::BuildFinishPlatform(levels.GetScene());
    levels.LevelFinishPlatform = &finish;
    gm.LevelManager = &levels;
    gm.Confetti = &FinishBuilder::BuildConfetti(levels.GetScene(), gm.GetTransform(),
                                                static_cast<LevelFinishPlatform&>(finish));
}

// The debugging manager and the doll save/load tool under it, which comes on with the console.
void AddDebuggingManager(GameManager& gm) {
    DebuggingManager& debugging = Manager<DebuggingManager>(gm, "DebuggingManager");
    platform::GameObject& tool =
        debugging.GetScene().CreateObject("DollDataHandler", &debugging.GetTransform());
    tool.SetActive(false);
    DollDataHandler& handler = tool.AddComponent<DollDataHandler>();
    handler.Player = DollBuilder::TEMPLATE;
    handler.PlayerManager = gm.PlayerManager;
    debugging.OnDebugConsoleEnabled.Subscribe([&tool, life = tool.Watch()] {
        if (!life.expired()) tool.SetActive(true);
    });
    gm.DebuggingManager = &debugging;
}

// Every manager the game has today, in the order of the start-up.
void AddManagers(GameManager& gm, const GameOptionsContent& options) {
    gm.RemoteConfigManager = &Manager<Brevan::RemoteConfig::RemoteConfigManager>(gm, "RemoteConfigManager");
    AddGameOptions(gm, options);
    gm.JsonConverter = &Manager<JsonConverter>(gm, "JsonConverter");
    AddInputManager(gm);
    AddSoundManager(gm);
    AddPlayerManager(gm);
    AddLevelManager(gm);
    gm.VibrationsManager = &Manager<VibrationsManager>(gm, "VibrationsManager");
    gm.RewardManager = &Manager<RewardManager>(gm, "RewardManager");
    AddCameraManager(gm);
    gm.CustomEventManager = &Manager<Brevan::Events::CustomEventManager>(gm, "CustomEventManager");
    AddDebuggingManager(gm);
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

// The finish platform's pieces that stand where the club's terrace is.
bool IsHiddenInTheClub(const std::string& name) {
    static const char* const hidden[] = {"LevelNumberBoard", "Walkway",     "Platform",        "FinishStripe",
                                         "SingleDoor",       "DoubleDoor",  "LevelEndClient0", "LevelEndClient1"};
    for (const char* candidate : hidden)
        if (name == candidate) return true;
    return false;
}

}  // namespace

void GameSceneBuilder::Build(platform::Scene& scene) {
    Build(scene, GameOptionsContent{});
}

void GameSceneBuilder::Build(platform::Scene& scene, const GameOptionsContent& options) {
    DollBuilder::RegisterGameTemplate(scene.GetEngine());
    GameManager& gameManager = scene.CreateObject(GAME_MANAGER).AddComponent<GameManager>();
    ResetSteering();  // a new game hands the doll no steering yet
    AddManagers(gameManager, options);
    StageBuilder::Build(scene);
    UIManager& interface = InterfaceBuilder::Build(scene, gameManager, options.GameMechanic);
    if (platform::GameObject* canvas = scene.Find(InterfaceBuilder::CANVAS))
        FinishBuilder::BuildSign(canvas->GetTransform(),
                                 static_cast<LevelFinishPlatform&>(*gameManager.LevelManager->LevelFinishPlatform));
    // The options' name field goes into the main menu (GetPanel works before the start-up).
    if (UIPanel* mainMenu = interface.GetPanel(Panels::MainMenu))
        gameManager.GameOptions->NameFieldParent = &mainMenu->GetTransform();
    // The idle club, hidden until the idle mode is entered; its dolls are real dolls. It stands on the finish platform, behind
    // the lift, so it moves with the platform to each level's end; the camera follows its overdog.
    ClubBuilder::Result club =
        ClubBuilder::Build(scene, gameManager, std::make_shared<PlayerDollBridge>(gameManager));
    auto& finish = static_cast<LevelFinishPlatform&>(*gameManager.LevelManager->LevelFinishPlatform);
    if (club.Root && finish.ClubRoot) {
        club.Root->GetTransform().SetParent(finish.ClubRoot, false);
        club.Root->GetTransform().SetLocalPosition(CLUB_ON_PLATFORM);
    }
    // The platform's next-level trigger stands in the club's exit arch: the one way out of the club.
    if (finish.NextLevelTrigger) ClubBuilder::UseNextLevelTrigger(club, *finish.NextLevelTrigger);
    // The level sign hangs over the club's entrance, in front of the overdog from the idle camera:
    // it steps aside while the club is played.
    // So do the stage, its lift and its doors in front of the club: the club's terrace lies there.
    if (club.Activation) {
        for (platform::Transform* child : finish.GetTransform().Children())
            if (IsHiddenInTheClub(child->GetGameObject().Name()))
                club.Activation->HiddenWhileShown.push_back(&child->GetGameObject());
        if (finish.Lift)
            for (platform::Transform* child : finish.Lift->Children())
                if (child->GetGameObject().Name() != "PlayerPos")
                    club.Activation->HiddenWhileShown.push_back(&child->GetGameObject());
        if (finish.LevelNumber) club.Activation->HiddenWhileShown.push_back(&finish.LevelNumber->GetGameObject());
    }
    if (gameManager.CameraManager && club.OverdogManager) {
        gameManager.CameraManager->CurrentOverdog = [overdogs = club.OverdogManager,
                                                     life = club.OverdogManager->Watch()]() -> platform::Transform* {
            if (life.expired() || !overdogs->Overdog) return nullptr;
            return &overdogs->Overdog->GetTransform();
        };
    }
    ConnectTipBox(interface, club);
    gameManager.GameOptions->CountdownController->CountdownText =
        &GameOverlayBuilder::Build(scene, gameManager);
}
