#pragma once
// Keeps an interface label over a point of the 3D scene: each frame the label's element is placed at
// the anchor's place on the main camera's view (the element is anchored at the canvas's bottom-left
// corner) and shown only while the anchor is in front of the camera and none of the pages in CoveredBy
// is up (a label under a page would show through its shade, floating over the page's own labels). The
// finish platform's level sign uses it. Anchor and Canvas are scene references (the label does nothing
// without them). Main loop only.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Lifetime.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ComponentLink.h"

namespace platform {
class RectTransform;
}  // namespace platform

class WorldAnchoredLabel : public platform::Component {
public:
    platform::Transform* Anchor = nullptr;
    // The canvas's own element, whose size is the canvas in canvas units.
    platform::RectTransform* Canvas = nullptr;
    // Pages drawn over the scene; while one shows (alpha above 0) the label hides.
    std::vector<platform::ComponentLink<platform::CanvasGroup>> CoveredBy;

    void LateUpdate() override;

private:
    bool Covered() const;
};
