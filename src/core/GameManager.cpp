#include "core/GameManager.h"

#include <array>

#include "club/AreaManager.h"
#include "club/OverdogManager.h"
#include "club/PoolManager.h"
#include "core/DebuggingManager.h"
#include "core/GameOptions.h"
#include "core/JsonConverter.h"
#include "doll/PlayerManager.h"
#include "finish/Confetti.h"
#include "levels/LevelManager.h"
#include "input/CameraManager.h"
#include "input/InputManager.h"
#include "platform/engine/Engine.h"
#include "services/AdsManager.h"
#include "services/CustomEventManager.h"
#include "services/RemoteConfigManager.h"
#include "services/RewardManager.h"
#include "services/SoundManager.h"
#include "services/VibrationsManager.h"
#include "ui/UIManager.h"

namespace {

void InitializeIfPresent(CustomBehaviour* manager, GameManager& gameManager) {
    if (manager) manager->Initialize(gameManager);
}

using StartUpStep = void (*)(GameManager&);

void SetTargetFrameRate(GameManager& gm) {
    gm.GetEngine().GetTime().SetTargetFrameRate(GameManager::TARGET_FRAME_RATE);
}
void KeepTheScreenAwake(GameManager& gm) {
    gm.GetEngine().Screen().NeverSleep = true;
}
void ControlTheDollInGame(GameManager& gm) {
    gm.CharacterType = CharacterTypes::Player;
    gm.GameType = GameTypes::InGame;
}
// The ads manager is not part of the game scene: it is the shared one the program set up before the
// loading scene (or one found or made now, which then never sets the ad network up).
void TakeTheSharedAdsManager(GameManager& gm) {
    gm.AdsManager = &Brevan::Ads::AdsManager::Instance(gm.GetEngine());
    gm.AdsManager->Initialize(gm);
}

// The start-up order, one entry per step. Remote configuration comes first because the other managers
// read tuning values while they initialise; the saved records (converter) come before everything that
// reads the player record; the interface comes after the managers whose state its panels show.
constexpr std::array<StartUpStep, 21> START_UP_STEPS{{
    /*  1 */ SetTargetFrameRate,
    /*  2 */ KeepTheScreenAwake,
    /*  3 */ ControlTheDollInGame,
    /*  4 */ [](GameManager& gm) { InitializeIfPresent(gm.RemoteConfigManager, gm); },
    /*  5 */ TakeTheSharedAdsManager,
    /*  6 */ [](GameManager& gm) { InitializeIfPresent(gm.GameOptions, gm); },
    /*  7 */ [](GameManager& gm) { InitializeIfPresent(gm.JsonConverter, gm); },
    /*  8 */ [](GameManager& gm) { InitializeIfPresent(gm.InputManager, gm); },
    /*  9 */ [](GameManager& gm) { InitializeIfPresent(gm.SoundManager, gm); },
    /* 10 */ [](GameManager& gm) { InitializeIfPresent(gm.PlayerManager, gm); },
    /* 11 */ [](GameManager& gm) { InitializeIfPresent(gm.OverdogManager, gm); },
    /* 12 */ [](GameManager& gm) { InitializeIfPresent(gm.PoolManager, gm); },
    /* 13 */ [](GameManager& gm) { InitializeIfPresent(gm.LevelManager, gm); },
    /* 14 */ [](GameManager& gm) { InitializeIfPresent(gm.AreaManager, gm); },
    /* 15 */ [](GameManager& gm) { InitializeIfPresent(gm.VibrationsManager, gm); },
    /* 16 */ [](GameManager& gm) { InitializeIfPresent(gm.RewardManager, gm); },
    /* 17 */ [](GameManager& gm) { InitializeIfPresent(gm.CameraManager, gm); },
    /* 18 */ [](GameManager& gm) { InitializeIfPresent(gm.UIManager, gm); },
    /* 19 */ [](GameManager& gm) { InitializeIfPresent(gm.CustomEventManager, gm); },
    /* 20 */ [](GameManager& gm) { InitializeIfPresent(gm.DebuggingManager, gm); },
    /* 21 */ [](GameManager& gm) { InitializeIfPresent(gm.Confetti, gm); },
}};

}  // namespace

void GameManager::Awake() {
    RunStartUp();
}

void GameManager::RunStartUp() {
    // The manager is its own game manager: components that ask GetGameManager() of it get itself.
    CustomBehaviour::Initialize(*this);
    if (mStartedUp) return;
    mStartedUp = true;
    for (StartUpStep step : START_UP_STEPS) step(*this);
}

void GameManager::StartGame() {
    if (CustomEventManager) CustomEventManager->SendLevelStarted(CurrentLevelNumber());
    OnStartGame.Raise();
}

void GameManager::CountdownFinished() {
    OnCountdownFinished.Raise();
}
void GameManager::GameFinished() {
    OnGameFinished.Raise();
}
void GameManager::ResetToMainMenu() {
    OnResetToMainMenu.Raise();
}
void GameManager::RestartGame() {
    OnRestartGame.Raise();
}
void GameManager::ResumeGame() {
    OnResumeGame.Raise();
}
void GameManager::LevelCompleted() {
    OnLevelCompleted.Raise();
}
void GameManager::LevelFailed() {
    OnLevelFailed.Raise();
}
void GameManager::TargetPressed(float Multiplier) {
    OnTargetPressed.Raise(Multiplier);
}

void GameManager::IdleEntered() {
    if (CustomEventManager) CustomEventManager->SendIdleEntered(DollHitPoints(), ClubMoneyToCollect());
    OnIdleEntered.Raise();
}

void GameManager::IdleExit() {
    if (CustomEventManager) CustomEventManager->SendIdleExited(ClubMoneyToCollect());
    OnIdleExit.Raise();
}

void GameManager::CharacterChanged(CharacterTypes characterType) {
    CharacterType = characterType;
    GameType = characterType == CharacterTypes::Player ? GameTypes::InGame : GameTypes::Idle;
    OnCharacterChanged.Raise(characterType);
}

void GameManager::PauseGame() {
    GetEngine().GetTime().SetTimeScale(0.0f);
}
void GameManager::UnpauseGame() {
    GetEngine().GetTime().SetTimeScale(1.0f);
}

int GameManager::CurrentLevelNumber() const {
    if (mCurrentLevelNumberSource) return mCurrentLevelNumberSource();
    return PlayerManager ? PlayerManager->GetLevelNumber() : 1;
}
