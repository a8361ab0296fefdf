#pragma once
// The overdog's direction arrow in the idle club: it turns on the ground plane towards the first thing
// still to do (Targets, in priority order), or towards the way back to the run (NextLevel) while the
// player has no money or nothing is left. Shown while the game is in the club, hidden outside it.
//
// Initialised by the overdog (with the club). Targets and NextLevel are scene references; a target
// that has gone is dropped from the front of the list. Main loop only.
#include <vector>

#include "core/CustomBehaviour.h"
#include "platform/scene/Lifetime.h"

class IndicatorPoint : public CustomBehaviour {
public:
    float RotationSpeed = 5.0f;
    std::vector<platform::Transform*> Targets;
    platform::Transform* NextLevel = nullptr;

    void Initialize(::GameManager& gameManager) override;
    void Update() override;
    void Open();
    void Close();
    void SetTarget();
    // Targets are watched so that one destroyed later is dropped, not followed.
    void AddTarget(platform::Transform& target);
    void RemoveTarget(platform::Transform& target);

    platform::Transform* CurrentTarget() const { return mTarget; }

protected:
    void UnsubscribeEvents(::GameManager& gameManager) override;

private:
    platform::Transform* mTarget = nullptr;
    std::vector<platform::WeakLife> mTargetLives;
    bool mIsInitialized = false;
};
