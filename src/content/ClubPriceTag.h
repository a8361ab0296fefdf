#pragma once
// A price label of the club's overlay that sits over a unit on offer: each late update it moves to
// where the unit's money point is on the screen, and it shows only while the unit is on offer,
// the club is shown and the point is in front of the camera.
//
// The tag's own object stays active (it must keep updating); Label's object is switched instead.
#include "platform/scene/Component.h"

namespace platform {
class GameObject;
class RectTransform;
class Transform;
}  // namespace platform

class UnitBase;

class ClubPriceTag : public platform::Component {
public:
    UnitBase* Unit = nullptr;
    platform::Transform* Anchor = nullptr;
    platform::GameObject* Label = nullptr;  // a child holding the text
    float HighestViewportY = 2.0f;          // kept under the interface's counters

    void LateUpdate() override;
    bool Shown() const;

private:
    platform::WeakLife mUnitLife;
    bool mWatching = false;
};
