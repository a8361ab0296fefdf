#include "doll/DollCamera.h"

#include "core/GameManager.h"
#include "input/CameraManager.h"

// Each call goes to the game manager's camera manager once it exists (TranslateCamera with the
// matching camera option, MoveCamera, CanFollowPlayer). Nothing to do before that.

void DollCamera::TranslateCamera(::GameManager* /*gameManager*/, DollCameraOption /*option*/,
                                 float /*seconds*/) {}

// The finish's flight to its final place: the camera stops following the doll on the way.
void DollCamera::MoveCamera(::GameManager* gameManager, platform::Transform& target, float seconds) {
    if (!gameManager || !gameManager->CameraManager) return;
    gameManager->CameraManager->CanFollowPlayer = false;
    gameManager->CameraManager->MoveCamera(target, seconds);
}

void DollCamera::SetCanFollowPlayer(::GameManager* gameManager, bool canFollow) {
    if (gameManager && gameManager->CameraManager) gameManager->CameraManager->CanFollowPlayer = canFollow;
}
