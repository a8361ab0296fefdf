/*
 * Projects the anchor into the main camera's viewport in late update and scales the result to
 * canvas units.
 */
#include "finish/WorldAnchoredLabel.h"

#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void WorldAnchoredLabel::LateUpdate() {
    const platform::Camera* camera = platform::Camera::Main(GetEngine());
    auto* rect = GetGameObject().GetComponent<platform::RectTransform>();
    auto* text = GetGameObject().GetComponent<platform::Text>();
    if (!camera || !Anchor || !Canvas || !rect) return;
    const platform::Vector3 view = camera->WorldToViewportPoint(Anchor->Position());
    // Behind the camera the projection would mirror the label onto the screen.
    if (text) text->SetEnabled(view.z > 0);
    const platform::Vector2 size = Canvas->Size();
    // Viewport coordinates span 0 to 1 across the view, so (0.5, 0.25) on a 1000 by 800 canvas
    // puts the label at (500, 200).
    rect->SetAnchoredPosition({view.x * size.x, view.y * size.y});
}
