#pragma once
// An on/off switch: a click flips IsOn and raises OnValueChanged(new value).
//
// Checkmark (optional) is shown while the toggle is on and hidden while it is off (through its
// render alpha, so the game's own colour and enable flag stay untouched).
#include "platform/events/Event.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    ComponentLink<Graphic> Checkmark;
    Event<bool> OnValueChanged;

    bool IsOn() const { return mIsOn; }
    // Raises OnValueChanged when the value changes.
    void SetIsOn(bool isOn);
    void SetIsOnWithoutNotify(bool isOn);

    void OnPointerClick(PointerEventData& data) override;
    void Awake() override;

private:
    void ShowCheckmark() const;
    bool mIsOn = true;
};

}  // namespace platform
