#pragma once
// The one central object of the game scene: it holds every manager, initialises them in a fixed
// order, keeps what the player controls (CharacterType) and the game mode (GameType), and owns the
// twelve game-flow events through which the managers and the level content meet.
//
// Lifetime: lives as long as the game scene. The manager references are scene references: set them
// before the object wakes up (the game scene's builder sets them; Awake of a scene builder's objects
// runs after the whole scene is built). Awake runs the start-up (RunStartUp) once.
//
// A manager reference left nullptr (a test scene without it) has its start-up step skipped.
//
// Events: subscribe in Initialize, unsubscribe in UnsubscribeEvents (see CustomBehaviour). Handlers run
// synchronously in subscription order; raising an event without subscribers does nothing.
// Main thread only.
#include <functional>

#include "core/CustomBehaviour.h"
#include "core/Enums.h"
#include "platform/events/Event.h"

class GameOptions;
class JsonConverter;
class SoundManager;
class PlayerManager;
class VibrationsManager;
class RewardManager;
class DebuggingManager;
class LevelManager;
class UIManager;
class InputManager;
class CameraManager;
class OverdogManager;
class AreaManager;
class Confetti;
class PoolManager;
namespace Brevan::RemoteConfig {
class RemoteConfigManager;
}
namespace Brevan::Events {
class CustomEventManager;
}
namespace Brevan::Ads {
class AdsManager;
}

class GameManager : public CustomBehaviour {
public:
    static constexpr int TARGET_FRAME_RATE = 60;

    // Always (Player, InGame) or (Overdog, Idle); changed only by CharacterChanged.
    CharacterTypes CharacterType = CharacterTypes::Player;
    GameTypes GameType = GameTypes::InGame;

    // --- managers (scene references; see the start-up order in GameManager.cpp)
    ::GameOptions* GameOptions = nullptr;
    ::UIManager* UIManager = nullptr;
    ::JsonConverter* JsonConverter = nullptr;
    ::SoundManager* SoundManager = nullptr;
    ::InputManager* InputManager = nullptr;
    ::PlayerManager* PlayerManager = nullptr;
    ::OverdogManager* OverdogManager = nullptr;
    ::LevelManager* LevelManager = nullptr;
    ::AreaManager* AreaManager = nullptr;
    ::VibrationsManager* VibrationsManager = nullptr;
    ::RewardManager* RewardManager = nullptr;
    ::CameraManager* CameraManager = nullptr;
    ::Confetti* Confetti = nullptr;
    Brevan::RemoteConfig::RemoteConfigManager* RemoteConfigManager = nullptr;
    ::DebuggingManager* DebuggingManager = nullptr;
    ::PoolManager* PoolManager = nullptr;
    Brevan::Events::CustomEventManager* CustomEventManager = nullptr;
    // The shared ads manager: step 5 of the start-up takes it from its shared instance.
    Brevan::Ads::AdsManager* AdsManager = nullptr;

    // --- the game-flow events, in declaration order
    platform::Event<> OnStartGame;
    platform::Event<> OnCountdownFinished;
    platform::Event<> OnGameFinished;
    platform::Event<> OnRestartGame;
    platform::Event<> OnResumeGame;
    platform::Event<> OnResetToMainMenu;
    platform::Event<> OnLevelCompleted;
    platform::Event<> OnLevelFailed;
    platform::Event<float> OnTargetPressed;
    platform::Event<> OnIdleEntered;
    platform::Event<> OnIdleExit;
    platform::Event<CharacterTypes> OnCharacterChanged;

    void Awake() override;
    // Steps 1 to 21 of the start-up, in their fixed order. Awake calls it; call it yourself only for a
    // game manager whose Awake ran before its references were set.
    void RunStartUp();

    // --- raising operations
    // Reports the level start (with CurrentLevelNumber()) to analytics, then raises OnStartGame.
    void StartGame();
    void CountdownFinished();
    void GameFinished();
    void ResetToMainMenu();
    void RestartGame();
    void ResumeGame();
    void LevelCompleted();
    void LevelFailed();
    void TargetPressed(float Multiplier);
    // Send "idle_entered" / "idle_exited" first, so analytics has them before any subscriber acts.
    void IdleEntered();
    void IdleExit();
    // Sets CharacterType, GameType = InGame for the Player and Idle otherwise, then raises the event.
    void CharacterChanged(CharacterTypes characterType);

    // Global time scale 0 / 1: everything on game time stops; real-time waits go on.
    void PauseGame();
    void UnpauseGame();

    // --- facts owned by managers that install a reader for them in their own Initialize
    // The level number being played (the level manager's CurrentLevelNumber). Until the level manager
    // installs its reader: the player record's level number, or 1 without a player manager.
    int CurrentLevelNumber() const;
    void SetCurrentLevelNumberSource(std::function<int()> source) {
        mCurrentLevelNumberSource = std::move(source);
    }
    // The current doll's hit points (its GetHPofDoll); 0 until the doll's reader is installed.
    void SetDollHitPointsSource(std::function<int()> source) { mDollHitPointsSource = std::move(source); }
    // The idle club's uncollected money (the area manager's GetTotalMoney); 0 until installed.
    void SetClubMoneySource(std::function<int()> source) { mClubMoneySource = std::move(source); }

private:
    int DollHitPoints() const { return mDollHitPointsSource ? mDollHitPointsSource() : 0; }
    int ClubMoneyToCollect() const { return mClubMoneySource ? mClubMoneySource() : 0; }

    bool mStartedUp = false;
    std::function<int()> mCurrentLevelNumberSource;
    std::function<int()> mDollHitPointsSource;
    std::function<int()> mClubMoneySource;
};
