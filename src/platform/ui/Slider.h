#pragma once
// A value between MinValue and MaxValue shown as a fill bar and/or a handle; the player sets it by
// pressing or dragging along the slider (when interactable).
//
// FillRect (optional) is stretched from the start edge to the value; HandleRect (optional) is
// anchored at the value. Both should be children of the slider (or of an area as large as it).
// Setting the value clamps it to the range (and rounds it with WholeNumbers); OnValueChanged is
// raised when the value changes, except through SetValueWithoutNotify.
#include "platform/events/Event.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace platform {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler {
public:
    float MinValue = 0.0f;
    float MaxValue = 1.0f;
    bool WholeNumbers = false;
    SliderDirection Direction = SliderDirection::LeftToRight;
    ComponentLink<RectTransform> FillRect;
    ComponentLink<RectTransform> HandleRect;
    Event<float> OnValueChanged;

    float Value() const { return mValue; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);
    // Re-applies the value to the fill and handle (after they were linked or the range changed).
    void UpdateVisuals() const;

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

private:
    float ClampValue(float value) const;
    void SetFromPointer(Vector2 screenPoint);
    float mValue = 0.0f;
};

}  // namespace platform
