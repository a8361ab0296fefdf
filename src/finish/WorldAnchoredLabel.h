#pragma once
// Keeps an interface label over a point of the 3D scene: each frame the label's element is placed at
// the anchor's place on the main camera's view (the element is anchored at the canvas's bottom-left
// corner) and shown only while the anchor is in front of the camera. The finish platform's level sign
// uses it. Anchor and Canvas are scene references (the label does nothing without them). Main loop only.
#include "platform/scene/Component.h"
#include "platform/scene/Lifetime.h"

namespace platform {
class RectTransform;
}

class WorldAnchoredLabel : public platform::Component {
public:
    platform::Transform* Anchor = nullptr;
    // The canvas's own element, whose size is the canvas in canvas units.
    platform::RectTransform* Canvas = nullptr;

    void LateUpdate() override;
};
