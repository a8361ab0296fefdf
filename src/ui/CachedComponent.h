#pragma once
// The component a control keeps a link to, looked up once: on the object itself, or anywhere in
// its hierarchy (inactive children included) when `inChildren` is set; looked up again while the
// link is empty. Main loop only.
#include "platform/scene/GameObject.h"
#include "platform/ui/ComponentLink.h"

template <typename T>
T* CachedComponent(platform::ComponentLink<T>& link, platform::GameObject& object, bool inChildren) {
    if (!link) link = inChildren ? object.GetComponentInChildren<T>(true) : object.GetComponent<T>();
    return link.Get();
}
