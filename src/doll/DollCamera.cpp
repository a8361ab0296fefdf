#include "doll/DollCamera.h"

#include "core/GameManager.h"
#include "input/CameraManager.h"

namespace {

::CameraManager* CameraOf(::GameManager* gameManager) {
    return gameManager ? gameManager->CameraManager : nullptr;
}

}  // namespace

void DollCamera::TranslateCamera(::GameManager* gameManager, DollCameraOption option, float seconds) {
    ::CameraManager* camera = CameraOf(gameManager);
    if (!camera) return;
    switch (option) {
        case DollCameraOption::InGame:
            camera->TranslateCamera(camera->InGameCameraOption, seconds);
            return;
        case DollCameraOption::BodyResize:
            camera->TranslateCamera(camera->BodyResizeCameraOption, seconds);
            return;
        case DollCameraOption::SkillDoor:
            camera->TranslateCamera(camera->SkillDoorCameraOption, seconds);
            return;
    }
}

void DollCamera::MoveCamera(::GameManager* gameManager, platform::Transform& target, float seconds) {
    if (::CameraManager* camera = CameraOf(gameManager)) camera->MoveCamera(target, seconds);
}

void DollCamera::SetCanFollowPlayer(::GameManager* gameManager, bool canFollow) {
    if (::CameraManager* camera = CameraOf(gameManager)) camera->CanFollowPlayer = canFollow;
}
