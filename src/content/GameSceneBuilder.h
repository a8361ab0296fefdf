#pragma once
// Builds "scnGame": the GameManager with every manager the game has so far as scene objects, set
// as its references, the scenery (StageBuilder) and the game's overlay (GameOverlayBuilder). The
// track is the active level's content, built under its slot once its file has loaded.
//
// Objects: "GameManager" at the root, each manager on a child object named after its class
// ("RemoteConfigManager", "GameOptions" with its "CountdownController" child, "JsonConverter",
// "SoundManager" with its three channel objects, "PlayerManager", "LevelManager" with one child per
// level slot ("Level1" ... "Level12", each reading "levels/levelNN.json"), "VibrationsManager",
// "RewardManager", "CustomEventManager", "DebuggingManager", "TimeManager"); then the stage and
// the overlay, and the finish platform stand-in the level manager moves. The engine wakes the
// scene's components only once the whole scene is built, so the game manager's start-up already
// finds every reference set.
//
// The run uses the countdown (GameOptions.UseCountdown), shown in the overlay's countdown label.
// The managers still to come (interface, input, club, camera, ads, confetti) stay unset
// and their start-up steps are skipped.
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
