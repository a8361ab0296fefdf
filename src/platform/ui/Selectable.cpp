/*
 * Derives a control's state and tint afresh at each call from its own flag, the canvas groups and
 * the press. The press is the only state stored: an accepted pointer down sets it, and a release
 * or disabling clears it.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace platform {

bool Selectable::IsInteractable() const {
    return Interactable && CanvasGroup::StateFor(GetGameObject()).Interactable;
}

SelectionState Selectable::CurrentState() const {
    // Tested before the press, so a control switched off while held shows as disabled at once.
    if (!IsInteractable()) return SelectionState::Disabled;
    return mPressed ? SelectionState::Pressed : SelectionState::Normal;
}

Color Selectable::CurrentTint() const {
    Color tint = Colors.NormalColor;
    switch (CurrentState()) {
        case SelectionState::Normal:
            tint = Colors.NormalColor;
            break;
        case SelectionState::Pressed:
            tint = Colors.PressedColor;
            break;
        case SelectionState::Disabled:
            tint = Colors.DisabledColor;
            break;
    }
    const float m = Colors.ColorMultiplier;
    // Caps each channel, alpha included: 0.8 with multiplier 2 gives 1, not 1.6.
    return {std::min(tint.r * m, 1.0f), std::min(tint.g * m, 1.0f), std::min(tint.b * m, 1.0f),
            std::min(tint.a * m, 1.0f)};
}

Graphic* Selectable::TintedGraphic() const {
    if (Graphic* target = TargetGraphic.Get()) return target;
    return GetGameObject().GetComponent<Graphic>();
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    mPressed = true;
}

// Has no interactable test, since a press must end even if the control was switched off meanwhile.
void Selectable::OnPointerUp(PointerEventData&) {
    mPressed = false;
}

void Selectable::OnDisable() {
    mPressed = false;
}

}  // namespace platform
