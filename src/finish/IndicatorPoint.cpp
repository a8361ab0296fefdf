/*
 * Picks a target each frame and turns the arrow towards it. Open and Close follow the idle events
 * and only switch the object on or off. Targets and mTargetLives are parallel lists: entry i of
 * one belongs to entry i of the other, so every insertion or removal must change both.
 */
#include "finish/IndicatorPoint.h"

#include <algorithm>

#include "core/GameManager.h"
#include "doll/PlayerManager.h"
#include "platform/engine/Engine.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/GameObject.h"

void IndicatorPoint::Initialize(::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    mTargetLives.clear();
    // A null target still gets an empty watch, which keeps the two lists the same length.
    for (platform::Transform* target : Targets)
        mTargetLives.push_back(target ? target->GetGameObject().Watch() : platform::WeakLife{});
    Close();
    gameManager.OnIdleEntered.Subscribe(this, &IndicatorPoint::Open);
    gameManager.OnIdleExit.Subscribe(this, &IndicatorPoint::Close);
    mIsInitialized = true;
}

void IndicatorPoint::UnsubscribeEvents(::GameManager& gameManager) {
    gameManager.OnIdleEntered.Unsubscribe(this, &IndicatorPoint::Open);
    gameManager.OnIdleExit.Unsubscribe(this, &IndicatorPoint::Close);
}

void IndicatorPoint::Open() {
    GetGameObject().SetActive(true);
}

void IndicatorPoint::Close() {
    GetGameObject().SetActive(false);
}

// Goes to the end of the list, so it is pointed at only after the earlier targets are gone or
// removed.
void IndicatorPoint::AddTarget(platform::Transform& target) {
    Targets.push_back(&target);
    mTargetLives.push_back(target.GetGameObject().Watch());
}

// Removes the first match only; a target listed twice stays once.
void IndicatorPoint::RemoveTarget(platform::Transform& target) {
    for (std::size_t i = 0; i < Targets.size(); ++i)
        if (Targets[i] == &target) {
            Targets.erase(Targets.begin() + static_cast<std::ptrdiff_t>(i));
            mTargetLives.erase(mTargetLives.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

void IndicatorPoint::SetTarget() {
    const ::GameManager* gameManager = GetGameManager();
    const int money =
        gameManager && gameManager->PlayerManager ? gameManager->PlayerManager->GetTotalCoinCount() : 0;
    if (Targets.empty() || money <= 0) {
        mTarget = NextLevel;
        return;
    }
    // Only the front is checked, since only the front is followed; a dead target further back
    // stays until it gets there. With a dead, b alive and c dead, a is dropped and b chosen.
    while (!Targets.empty() && (!Targets.front() || mTargetLives.front().expired())) {
        Targets.erase(Targets.begin());
        mTargetLives.erase(mTargetLives.begin());
    }
    mTarget = Targets.empty() ? NextLevel : Targets.front();
}

void IndicatorPoint::Update() {
    if (!mIsInitialized) return;
    SetTarget();
    if (!mTarget) return;
    platform::Transform& self = GetTransform();
    const platform::Vector3 at = self.Position();
    const platform::Vector3 to = mTarget->Position();
    // The height difference is left out so that the arrow stays level even towards a higher or
    // lower target.
    const platform::Vector3 heading{to.x - at.x, 0, to.z - at.z};
    // Straight above or below the target there is no direction to look in, so the rotation is
    // kept.
    if (heading.x == 0 && heading.z == 0) return;
    const auto playTime = static_cast<float>(GetEngine().GetTime().GameTime());
    const float factor = std::clamp(RotationSpeed * playTime, 0.0f, 1.0f);
    self.SetRotation(
        platform::Quaternion::Slerp(self.Rotation(), platform::Quaternion::LookRotation(heading), factor));
}
