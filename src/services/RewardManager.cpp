/*
 * Ties the level events to the fail reward. Initialize and UnsubscribeEvents mirror each other: a
 * handler added in one is removed in the other with the same object and method pair, so a new
 * subscription needs its counterpart there.
 */
#include "services/RewardManager.h"

#include "core/Constants.h"
#include "core/GameManager.h"
#include "doll/PlayerManager.h"

void RewardManager::Initialize(::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    gameManager.OnLevelCompleted.Subscribe(this, &RewardManager::OnLevelCompleted);
    gameManager.OnLevelFailed.Subscribe(this, &RewardManager::OnLevelFailed);
}

void RewardManager::UnsubscribeEvents(::GameManager& gameManager) {
    gameManager.OnLevelCompleted.Unsubscribe(this, &RewardManager::OnLevelCompleted);
    gameManager.OnLevelFailed.Unsubscribe(this, &RewardManager::OnLevelFailed);
}

void RewardManager::OnLevelFailed() {
    ::GameManager* gameManager = GetGameManager();
    // Without a player manager the failure pays nothing and no count update is sent.
    if (gameManager && gameManager->PlayerManager)
        gameManager->PlayerManager->CoinCountUpdated(Constants::LEVEL_FAIL_REWARD);
}
