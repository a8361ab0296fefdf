/*
 * Projects Anchor into the main camera's view in each late update, places the tag's own rectangle
 * there, then lets ClubScreenCovers push it aside. Anchor is a plain pointer without a life check,
 * so it must be null or outlive the tag.
 */
#include "content/ClubScreenTag.h"

#include <algorithm>

#include "content/ClubScreenCovers.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

void ClubScreenTag::LateUpdate() {
    if (!Label) return;
    bool show = Anchor && Anchor->GetGameObject().ActiveInHierarchy();
    const platform::Camera* camera = show ? platform::Camera::Main(GetEngine()) : nullptr;
    // Until here the flag only said whether a camera was worth finding; cleared, it leaves the
    // label hidden when there is none.
    show = false;
    if (camera) {
        const platform::Vector3 viewport = camera->WorldToViewportPoint(Anchor->Position());
        show = viewport.z > 0 && viewport.x > -0.2f && viewport.x < 1.2f && viewport.y > -0.2f &&
               viewport.y < 1.2f;
        if (show)
            if (auto* rect = GetGameObject().GetComponent<platform::RectTransform>()) {
                rect->AnchorMin = rect->AnchorMax = {viewport.x, std::min(viewport.y, HighestViewportY)};
                rect->SetAnchoredPosition({0, 0});
                if (auto* label = Label->GetComponent<platform::RectTransform>())
                    ClubScreenCovers::KeepClear(GetEngine(), *rect, *label);
            }
    }
    if (Label->ActiveSelf() != show) Label->SetActive(show);
}
