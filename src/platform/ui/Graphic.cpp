/*
 * Finds the element's RectTransform and caches it in mRect, which both getters share.
 */
#include "platform/ui/Graphic.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void Graphic::Awake() {
    GetRectTransform();
}

RectTransform& Graphic::GetRectTransform() {
    if (!mRect) mRect = GetGameObject().GetComponent<RectTransform>();
    // Reached only when the lookup failed, so an existing rectangle is reused.
    if (!mRect) mRect = &GetGameObject().AddComponent<RectTransform>();
    return *mRect.Get();
}

const RectTransform* Graphic::FindRectTransform() const {
    if (!mRect) mRect = GetGameObject().GetComponent<RectTransform>();
    return mRect.Get();
}

}  // namespace platform
