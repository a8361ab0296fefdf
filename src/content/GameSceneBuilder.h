#pragma once
// Builds "scnGame": the GameManager with every manager the game has so far as scene objects, set
// as its references, the stage (StageBuilder) and the game's overlay (GameOverlayBuilder).
//
// Objects: "GameManager" at the root, each manager on a child object named after its class
// ("RemoteConfigManager", "GameOptions" with its "CountdownController" child, "JsonConverter",
// "SoundManager" with its three channel objects, "PlayerManager", "VibrationsManager",
// "RewardManager", "CustomEventManager", "DebuggingManager", "TimeManager"); then the stage and
// the overlay. The engine wakes the scene's components only once the whole scene is built, so the
// game manager's start-up already finds every reference set.
//
// The run uses the countdown (GameOptions.UseCountdown), shown in the overlay's countdown label.
// The ads manager is not built here: it outlives the scene, and the game manager takes the shared
// one at start-up (AdsManager::Instance). The managers still to come (interface, input, levels,
// club, camera, confetti) stay unset and their start-up steps are skipped.
namespace platform {
class Scene;
}

class GameSceneBuilder {
public:
    static constexpr const char* GAME_MANAGER = "GameManager";
    static constexpr const char* COUNTDOWN_FINISH_TEXT = "GO!";

    // Builds the game scene into `scene` (registered as the "scnGame" builder).
    static void Build(platform::Scene& scene);
};
