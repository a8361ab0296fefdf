#pragma once
// Builds "scnGame": the GameManager with every manager the game has so far as scene objects, set
// as its references, the stage (StageBuilder), the interface (InterfaceBuilder) and the overlay
// (GameOverlayBuilder).
//
// Objects: "GameManager" at the root, each manager on a child object named after its class
// ("RemoteConfigManager", "GameOptions" with its "CountdownController" and mechanic children
// "Swipe", "Tap", "TapOnTime", "JsonConverter", "InputManager", "SoundManager" with its three channel
// objects, "PlayerManager", "LevelManager" with one child per level slot ("Level1" ... "Level12", each reading
// "levels/levelNN.json"), "VibrationsManager", "RewardManager", "CameraManager" with its
// "IdleExitCameraPoint", "UIManager", "CustomEventManager", "DebuggingManager", "TimeManager"); then
// the stage, the interface and the overlay. The engine wakes the scene's components only once the
// whole scene is built, so the game manager's start-up already finds every reference set.
//
// The game options (mechanic, countdown, name field) come from the content given; the countdown is
// shown in the overlay's countdown label. The track is the active level's content, built under its slot
// once its file has loaded; the finish platform stand-in is the one the level manager moves. The ads
// manager is not built here: it outlives the scene, and the game manager takes the shared one at
// start-up (AdsManager::Instance). The managers still to come (club, confetti) stay unset and their
// start-up steps are skipped.
#include "content/GameOptionsContent.h"
#include "platform/math/Vector3.h"

namespace platform {
class Scene;
}

class GameSceneBuilder {
public:
    static constexpr const char* GAME_MANAGER = "GameManager";
    static constexpr const char* COUNTDOWN_FINISH_TEXT = "GO!";
    // Viewport distance between press and release that counts as a swipe (a tenth of the screen's
    // width across, or of its height up).
    static constexpr float MINIMUM_SWIPE_DISTANCE = 0.1f;
    // Where the idle club stands on the finish platform: just behind the lift.
    static constexpr platform::Vector3 CLUB_ON_PLATFORM{0, 0, 6};

    // Builds the game scene into `scene` with the game's default options.
    static void Build(platform::Scene& scene);
    static void Build(platform::Scene& scene, const GameOptionsContent& options);
};
