#pragma once
// The doll's calls to the camera, in one place: they go to the game manager's CameraManager. A game
// manager without one (a doll tested on its own) makes them do nothing, and the doll plays the same.
//
// Which camera set-up a call asks for (the camera manager's options of the same names).
#include "core/Enums.h"

class GameManager;
namespace platform {
class Transform;
}

enum class DollCameraOption { InGame, BodyResize, SkillDoor };

class DollCamera {
public:
    // Moves the camera to a set-up over `seconds`.
    static void TranslateCamera(::GameManager* gameManager, DollCameraOption option, float seconds);
    // Moves the camera to a placed point (the finish platform's final camera place) over `seconds`.
    static void MoveCamera(::GameManager* gameManager, platform::Transform& target, float seconds);
    // Lets the camera follow the doll's anchor again (after a skill stand).
    static void SetCanFollowPlayer(::GameManager* gameManager, bool canFollow);
};
