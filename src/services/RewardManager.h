#pragma once
// Pays the fixed reward of a failed level (LEVEL_FAIL_REWARD, 0 coins) through the player manager, so
// the record is saved and the money displays refresh. A completed level is paid by the result panel.
// Initialised by the game manager; subscribes to OnLevelCompleted (no reaction) and OnLevelFailed.
#include "core/CustomBehaviour.h"

class RewardManager : public CustomBehaviour {
public:
    void Initialize(::GameManager& gameManager) override;

protected:
    void UnsubscribeEvents(::GameManager& gameManager) override;

private:
    void OnLevelCompleted() {}
    void OnLevelFailed();
};
