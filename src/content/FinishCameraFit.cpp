/*
 * Start saves the anchor's local height and Update sets each frame's height from it, so the drop
 * never accumulates and a doll with legs restores it.
 */
#include "content/FinishCameraFit.h"

#include "core/GameManager.h"
#include "doll/Player.h"
#include "doll/PlayerManager.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Transform.h"

void FinishCameraFit::Start() {
    mGameManager = GetEngine().FindObjectOfType<GameManager>(true);
    if (mGameManager) mGameManagerLife = mGameManager->Watch();
    mHomeY = GetTransform().LocalPosition().y;
}

void FinishCameraFit::Update() {
    // The expiry test must come before the manager is dereferenced; without a live one, the home
    // height applies.
    const bool live = mGameManager && !mGameManagerLife.expired() && mGameManager->PlayerManager;
    const Player* doll = live ? mGameManager->PlayerManager->CurrentPlayer : nullptr;
    const float y = doll && !doll->IsHaveLegs() ? mHomeY - LEGLESS_DROP : mHomeY;
    const platform::Vector3 at = GetTransform().LocalPosition();
    if (at.y != y) GetTransform().SetLocalPosition({at.x, y, at.z});
}
