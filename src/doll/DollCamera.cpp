#include "doll/DollCamera.h"

// Each call goes to the game manager's camera manager once it exists (TranslateCamera with the
// matching camera option, MoveCamera, CanFollowPlayer). Nothing to do before that.

void DollCamera::TranslateCamera(::GameManager* /*gameManager*/, DollCameraOption /*option*/,
                                 float /*seconds*/) {}

void DollCamera::MoveCamera(::GameManager* /*gameManager*/, platform::Transform& /*target*/,
                            float /*seconds*/) {}

void DollCamera::SetCanFollowPlayer(::GameManager* /*gameManager*/, bool /*canFollow*/) {}
