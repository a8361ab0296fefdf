/*
 * Projects a 3D anchor through the main camera every late update and moves the label to the
 * matching canvas point, switching its text off when the anchor or the label should not be seen.
 */
#include "finish/WorldAnchoredLabel.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

bool WorldAnchoredLabel::Covered() const {
    // A link that yields no page, or a page inactive in the hierarchy, does not count as covering.
    return std::any_of(CoveredBy.begin(), CoveredBy.end(), [](const auto& link) {
        const platform::CanvasGroup* page = link.Get();
        return page && page->Alpha > 0.0f && page->GetGameObject().ActiveInHierarchy();
    });
}

void WorldAnchoredLabel::LateUpdate() {
    const platform::Camera* camera = platform::Camera::Main(GetEngine());
    auto* rect = GetGameObject().GetComponent<platform::RectTransform>();
    auto* text = GetGameObject().GetComponent<platform::Text>();
    if (!camera || !Anchor || !Canvas || !rect) return;
    const platform::Vector3 view = camera->WorldToViewportPoint(Anchor->Position());
    // Behind the camera the projection would mirror the label onto the screen.
    if (text) text->SetEnabled(view.z > 0 && !Covered());
    const platform::Vector2 size = Canvas->Size();
    // Viewport fractions become canvas units: (0.5, 0.25) on a 1080 by 1920 canvas gives (540,
    // 480).
    rect->SetAnchoredPosition({view.x * size.x, view.y * size.y});
}
