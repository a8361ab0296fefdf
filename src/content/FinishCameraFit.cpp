#include "content/FinishCameraFit.h"

#include "core/GameManager.h"
#include "doll/Player.h"
#include "doll/PlayerManager.h"
#include "input/CameraManager.h"
#include "panels/LevelFinishedPanel.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TransformTween.h"
#include "ui/UIManager.h"

void FinishCameraFit::Start() {
    mGameManager = GetEngine().FindObjectOfType<GameManager>(true);
    if (mGameManager) mGameManagerLife = mGameManager->Watch();
    mHome = GetTransform().LocalPosition();
}

void FinishCameraFit::Update() {
    FollowDoll();
    if (!GlideOnResultPage) return;
    const bool shown = ResultPageShown();
    if (shown && !mPageWasShown) GlideCameraHere();
    mPageWasShown = shown;
}

void FinishCameraFit::FollowDoll() {
    const bool live = mGameManager && !mGameManagerLife.expired() && mGameManager->PlayerManager;
    const Player* doll = live ? mGameManager->PlayerManager->CurrentPlayer : nullptr;
    const bool legless = doll && !doll->IsHaveLegs();
    const platform::Vector3 place = legless ? mHome + LeglessShift : mHome;
    const platform::Vector3 at = GetTransform().LocalPosition();
    if (at.x != place.x || at.y != place.y || at.z != place.z) GetTransform().SetLocalPosition(place);
}

bool FinishCameraFit::ResultPageShown() const {
    if (!mGameManager || mGameManagerLife.expired() || !mGameManager->UIManager) return false;
    auto* page = mGameManager->UIManager->GetPanelAs<LevelFinishedPanel>(Panels::Finish);
    return page && page->IsShown();
}

// Only a camera that flew to the finish glides: a page opened elsewhere leaves the camera alone.
void FinishCameraFit::GlideCameraHere() {
    const ::CameraManager* cameras = mGameManager->CameraManager;
    platform::Camera* camera = platform::Camera::Main(GetEngine());
    if (!cameras || !camera || cameras->CanFollowPlayer || cameras->CurrentOptionName() != "Finish") return;
    platform::Transform& view = camera->GetTransform();
    // A flight still under way ends where it was going, so the glide starts from its end.
    platform::TransformTween::Complete(view);
    platform::TransformTween::Move(view, GetTransform().Position(), GLIDE_SECONDS)
        .SetEase(platform::Ease::InOutSine);
    platform::TransformTween::Rotate(view, GetTransform().EulerAngles(), GLIDE_SECONDS)
        .SetEase(platform::Ease::InOutSine);
}
