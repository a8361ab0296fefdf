/*
 * Keeps the checkmark's render alpha in step with the value: clicks go through SetIsOn, whose
 * early return means that setting the current value again neither repaints nor raises the event.
 */
#include "platform/ui/Toggle.h"

namespace platform {

void Toggle::Awake() {
    ShowCheckmark();
}

void Toggle::SetIsOn(bool isOn) {
    if (mIsOn == isOn) return;
    SetIsOnWithoutNotify(isOn);
    OnValueChanged.Raise(mIsOn);
}

void Toggle::SetIsOnWithoutNotify(bool isOn) {
    mIsOn = isOn;
    ShowCheckmark();
}

void Toggle::ShowCheckmark() const {
    if (Graphic* mark = Checkmark.Get()) mark->SetRenderAlpha(mIsOn ? 1.0f : 0.0f);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!mIsOn);
}

}  // namespace platform
