#pragma once
// What every container of track elements does when the level starts: find every active element of
// its kind in its own hierarchy (depth-first order), keep them in a list and initialise each with
// the game manager, in list order; and count them, and those that fired, for the state dump.
#include <algorithm>
#include <vector>

#include "core/CustomBehaviour.h"
#include "platform/scene/GameObject.h"

namespace TrackGroup {

template <typename Element>
void CollectAndInitialize(const CustomBehaviour& owner, ::GameManager& gameManager,
                          std::vector<Element*>& list) {
    list = owner.GetGameObject().GetComponentsInChildren<Element>(false);
    for (Element* element : list) element->Initialize(gameManager);
}

template <typename Element>
int CountFired(const std::vector<Element*>& list) {
    return static_cast<int>(
        std::count_if(list.begin(), list.end(), [](const Element* element) { return element->Fired(); }));
}

}  // namespace TrackGroup
