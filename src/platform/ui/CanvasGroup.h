#pragma once
// Fades and locks a whole subtree of the interface: panels are shown and hidden through it.
//
// Open a panel: Alpha 1, Interactable true, BlocksRaycasts true. Close it: Alpha 0, Interactable
// false, BlocksRaycasts false (the press then reaches whatever lies below).
// Nested groups combine: alphas multiply, Interactable and BlocksRaycasts are true only when
// every group above says so, unless a group has IgnoreParentGroups, which starts the combination
// afresh at that group. A disabled group, or one on an inactive object, counts as absent.
//   Interactable false  controls below (buttons, toggles, sliders, fields) ignore the pointer
//   BlocksRaycasts false  no element below is hit by the pointer at all
//   Alpha               multiplies the drawn colour of everything below
#include "platform/scene/Component.h"
#include "platform/ui/UiLookupKinds.h"

namespace platform {

class GameObject;

// The combined effect of every canvas group above an element.
struct CanvasGroupState {
    float Alpha = 1.0f;
    bool Interactable = true;
    bool BlocksRaycasts = true;
};

class CanvasGroup : public Component {
public:
    CanvasGroup() { AddLookupKind(UiLookupKinds::CANVAS_GROUP); }

    float Alpha = 1.0f;
    bool Interactable = true;
    bool BlocksRaycasts = true;
    bool IgnoreParentGroups = false;

    // `outer` combined with this group (when it is enabled on an active object).
    CanvasGroupState CombineWith(const CanvasGroupState& outer) const;
    // The state that applies to an object: its own groups and those of its ancestors.
    static CanvasGroupState StateFor(const GameObject& object);
    // The state of an object's groups alone, on top of the state of its parent.
    static CanvasGroupState StateOfObject(const GameObject& object, const CanvasGroupState& parentState);
};

}  // namespace platform
