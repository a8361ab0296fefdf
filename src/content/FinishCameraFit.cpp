#include "content/FinishCameraFit.h"

#include "core/GameManager.h"
#include "doll/Player.h"
#include "doll/PlayerManager.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Transform.h"

void FinishCameraFit::Start() {
    mGameManager = GetEngine().FindObjectOfType<GameManager>(true);
    if (mGameManager) mGameManagerLife = mGameManager->Watch();
    mHome = GetTransform().LocalPosition();
}

void FinishCameraFit::Update() {
    const bool live = mGameManager && !mGameManagerLife.expired() && mGameManager->PlayerManager;
    const Player* doll = live ? mGameManager->PlayerManager->CurrentPlayer : nullptr;
    const bool legless = doll && !doll->IsHaveLegs();
    const platform::Vector3 place = legless ? mHome + LEGLESS_SHIFT : mHome;
    const platform::Vector3 at = GetTransform().LocalPosition();
    if (at.x != place.x || at.y != place.y || at.z != place.z) GetTransform().SetLocalPosition(place);
}
