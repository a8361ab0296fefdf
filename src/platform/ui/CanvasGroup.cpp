/*
 * Folds the canvas groups on an object and its ancestors into one alpha and two flags, working
 * from the outermost object inwards.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>
#include <vector>

#include "platform/scene/GameObject.h"

namespace platform {

CanvasGroupState CanvasGroup::CombineWith(const CanvasGroupState& outer) const {
    if (!IsActiveAndEnabled()) return outer;
    // With an outer alpha of 0.5 and an own Alpha of 0.5 the result is 0.25, or 0.5 when
    // IgnoreParentGroups is set.
    const CanvasGroupState base = IgnoreParentGroups ? CanvasGroupState{} : outer;
    return {base.Alpha * std::clamp(Alpha, 0.0f, 1.0f), base.Interactable && Interactable,
            base.BlocksRaycasts && BlocksRaycasts};
}

CanvasGroupState CanvasGroup::StateOfObject(const GameObject& object, const CanvasGroupState& parentState) {
    CanvasGroupState state = parentState;
    for (const auto& c : object.Components())
        if (c->LookupKinds() & UiLookupKinds::CANVAS_GROUP)
            state = static_cast<const CanvasGroup*>(c.get())->CombineWith(state);
    return state;
}

CanvasGroupState CanvasGroup::StateFor(const GameObject& object) {
    std::vector<const GameObject*> chain;
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
        chain.push_back(&t->GetGameObject());
    CanvasGroupState state;
    // The chain was gathered leaf first, so it is read backwards: IgnoreParentGroups must discard
    // only what lies above its group.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) state = StateOfObject(**it, state);
    return state;
}

}  // namespace platform
