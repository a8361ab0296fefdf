#pragma once
// The way from the idle club back to the run: the first overdog through its trigger after a run has
// started makes the game leave the club (GameManager::IdleExit). Anything else passing through is
// ignored. Re-armed at every OnStartGame. It stands in the club's exit arch (ClubBuilder); the level
// finish platform initialises it (a club built on its own initialises its own). Main loop only.
#include "core/CustomBehaviour.h"

class NextLevelTrigger : public CustomBehaviour {
public:
    void Initialize(::GameManager& gameManager) override;
    void OnStartGame() { mTriggered = false; }
    void OnTriggerEnter(platform::Collider& other) override;

    bool IsTriggered() const { return mTriggered; }

protected:
    void UnsubscribeEvents(::GameManager& gameManager) override;

private:
    bool mTriggered = false;
};
