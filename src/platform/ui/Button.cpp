/*
 * Sends pointer clicks and scripted presses through one check before raising OnClick.
 */
#include "platform/ui/Button.h"

namespace platform {

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    OnClick.Raise();
}

}  // namespace platform
