#pragma once
// A label of the club's overlay that stays over a point of the club (the tip box's label): each late
// update it moves to where the point is on the screen, and shows while the point's object is in the
// shown club and in front of the camera. Label's object is switched; the tag's own stays active.
#include "platform/scene/Component.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

class ClubScreenTag : public platform::Component {
public:
    platform::Transform* Anchor = nullptr;
    platform::GameObject* Label = nullptr;
    float HighestViewportY = 2.0f;  // kept under the interface's counters

    void LateUpdate() override;
};
