/*
 * Decides in each late update whether the price label shows, and moves the tag's own rectangle
 * over the unit's money point. The unit's life is watched before its state is read, so a destroyed
 * unit hides the label and is not followed.
 */
#include "content/ClubPriceTag.h"

#include <algorithm>

#include "club/UnitBase.h"
#include "content/ClubScreenCovers.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

void ClubPriceTag::LateUpdate() {
    // The watch is taken once, for the first Unit seen; setting another Unit later would not renew
    // it.
    if (!mWatching && Unit) {
        mUnitLife = Unit->Watch();
        mWatching = true;
    }
    if (!Label) return;
    const bool unitAlive = mWatching && !mUnitLife.expired();
    bool show = unitAlive && Anchor && Unit->GetState() == IdleUnitUnlockState::Locked &&
                Unit->GetGameObject().ActiveInHierarchy();
    const platform::Camera* camera = show ? platform::Camera::Main(GetEngine()) : nullptr;
    if (camera) {
        const platform::Vector3 viewport = camera->WorldToViewportPoint(Anchor->Position());
        // The margin of 0.2 keeps a label whose point is just past the screen's edge, since part
        // of it may still be in view.
        show = viewport.z > 0 && viewport.x > -0.2f && viewport.x < 1.2f && viewport.y > -0.2f &&
               viewport.y < 1.2f;
        if (show) {
            if (auto* rect = GetGameObject().GetComponent<platform::RectTransform>()) {
                rect->AnchorMin = rect->AnchorMax = {viewport.x, std::min(viewport.y, HighestViewportY)};
                rect->SetAnchoredPosition({0, 0});
                if (auto* label = Label->GetComponent<platform::RectTransform>())
                    ClubScreenCovers::KeepClear(GetEngine(), *rect, *label);
            }
        }
    } else {
        show = false;
    }
    if (Label->ActiveSelf() != show) Label->SetActive(show);
}

bool ClubPriceTag::Shown() const {
    return Label && Label->ActiveInHierarchy();
}
