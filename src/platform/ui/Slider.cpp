/*
 * Turns code and pointer input into one clamped value and mirrors it in the anchors of the fill
 * and handle. A pointer point becomes a local point, then a fraction of the length, then a value
 * passed to SetValue. All setters end in SetValueWithoutNotify, so the visuals are up to date
 * before listeners hear of a change.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/util/DebugLog.h"

namespace platform {
namespace {

bool IsHorizontal(SliderDirection d) {
    return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft;
}
bool IsReversed(SliderDirection d) {
    return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}

}  // namespace

float Slider::ClampValue(float value) const {
    // Has to come before the clamp, which cannot order NaN and would not bring it into the range.
    if (std::isnan(value)) {
        DebugLog::Log("Slider '" + GetGameObject().Name() + "': value is not a number; using the minimum");
        value = MinValue;
    }
    // MinValue may be above MaxValue, while std::clamp needs its bounds in order.
    const float lo = std::min(MinValue, MaxValue), hi = std::max(MinValue, MaxValue);
    value = std::clamp(value, lo, hi);
    return WholeNumbers ? std::round(value) : value;
}

void Slider::SetValue(float value) {
    const float old = mValue;
    SetValueWithoutNotify(value);
    // Compares the stored values, so a request that clamps or rounds back to the old one raises
    // nothing.
    if (mValue != old) OnValueChanged.Raise(mValue);
}

void Slider::SetValueWithoutNotify(float value) {
    mValue = ClampValue(value);
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    if (MaxValue == MinValue) return 0.0f;
    // Also works for a reversed range: from 10 to 0, the value 8 gives −2 / −10 = 0.2.
    return std::clamp((mValue - MinValue) / (MaxValue - MinValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(MinValue + (MaxValue - MinValue) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::UpdateVisuals() const {
    const float t = NormalizedValue();
    const int axis = IsHorizontal(Direction) ? 0 : 1;
    const bool reversed = IsReversed(Direction);
    // Touches the sliding axis only; the anchors across it keep their values.
    auto setAxis = [axis](Vector2& v, float value) { (axis == 0 ? v.x : v.y) = value; };
    if (RectTransform* fill = FillRect.Get()) {
        // At t = 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed.
        setAxis(fill->AnchorMin, reversed ? 1.0f - t : 0.0f);
        setAxis(fill->AnchorMax, reversed ? 1.0f : t);
        fill->ApplyLayout();
    }
    if (RectTransform* handle = HandleRect.Get()) {
        const float at = reversed ? 1.0f - t : t;
        setAxis(handle->AnchorMin, at);
        setAxis(handle->AnchorMax, at);
        handle->ApplyLayout();
    }
}

void Slider::SetFromPointer(Vector2 screenPoint) {
    const RectTransform* area = GetGameObject().GetComponent<RectTransform>();
    Vector2 local;
    if (!area || !area->ScreenToLocalPoint(screenPoint, local)) return;
    const Rect rect = area->GetRect();
    const bool horizontal = IsHorizontal(Direction);
    const float length = horizontal ? rect.width : rect.height;
    if (length <= 0.0f) return;
    // Local points start at the pivot, so the rectangle's edge is subtracted: width 200 from −100
    // and local x 50 give 150 / 200 = 0.75. Points past the ends are clamped later.
    float t = horizontal ? (local.x - rect.x) / length : (local.y - rect.y) / length;
    if (IsReversed(Direction)) t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    // Repeats the base's test, because its early return does not stop this method.
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetFromPointer(data.Position);
}

void Slider::OnDrag(PointerEventData& data) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetFromPointer(data.Position);
}

}  // namespace platform
