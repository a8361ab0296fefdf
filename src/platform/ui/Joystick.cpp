/*
 * Turns pointer drags or an override into a stick vector no longer than 1 and moves the handle to
 * match. OnPointerDown marks the stick held and goes on into OnDrag, which measures the finger
 * against the ring and stores the result of Shape in mInput. Releasing or disabling clears that
 * and returns a moved ring to its place.
 */
#include "platform/ui/Joystick.h"

#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/scene/GameObject.h"
#include "platform/util/DebugLog.h"

namespace platform {

RectTransform* Joystick::Ring() const {
    if (RectTransform* ring = Background.Get()) return ring;
    return GetGameObject().GetComponent<RectTransform>();
}

Vector2 Joystick::Shape(Vector2 raw) const {
    if (!std::isfinite(raw.x) || !std::isfinite(raw.y)) {
        DebugLog::Log("Joystick '" + GetGameObject().Name() +
                      "': input is not a finite number; using (0, 0)");
        return {};
    }
    // The locked axis is dropped before measuring, so a pull along it can't overcome the dead
    // zone.
    if (Axes == AxisOptions::Horizontal) raw.y = 0.0f;
    if (Axes == AxisOptions::Vertical) raw.x = 0.0f;
    const float magnitude = raw.Magnitude();
    if (magnitude < DeadZone || magnitude <= 0.0f) return {};
    // Only overlong input is scaled: (3, 4) becomes (0.6, 0.8), while (0.3, 0.4) stays.
    return magnitude > 1.0f ? raw / magnitude : raw;
}

float Joystick::Snap(float value, Vector2 input) const {
    const float magnitude = input.Magnitude();
    if (magnitude <= 0.0f) return 0.0f;
    const float threshold = std::sin(SNAP_SECTOR_DEGREES * Mathf::DEG2RAD);
    // The ratio is the sine of the angle away from the other axis; for x in (0.3, 0.4) it is 0.6.
    // At or past the threshold the result is a full 1 or -1, however small the deflection.
    return std::fabs(value) / magnitude >= threshold ? Mathf::Sign(value) : 0.0f;
}

float Joystick::Horizontal() const {
    const Vector2 input = RawInput();
    return SnapX ? Snap(input.x, input) : input.x;
}

float Joystick::Vertical() const {
    const Vector2 input = RawInput();
    return SnapY ? Snap(input.y, input) : input.y;
}

void Joystick::SetInputOverride(Vector2 input) {
    mOverride = Shape(input);
    MoveHandle();
}

void Joystick::ClearInputOverride() {
    mOverride.reset();
    MoveHandle();
}

void Joystick::MoveHandle() const {
    RectTransform* handle = Handle.Get();
    const RectTransform* ring = Ring();
    if (!handle || !ring) return;
    const Vector2 half = ring->Size() * 0.5f;
    const Vector2 input = RawInput();
    handle->SetAnchoredPosition({input.x * half.x * HandleRange, input.y * half.y * HandleRange});
}

void Joystick::OnPointerDown(PointerEventData& data) {
    if (!IsActiveAndEnabled()) return;
    mHeld = true;
    RectTransform* ring = Ring();
    if (Mode == JoystickMode::Floating && ring) {
        // Saved once per hold, so another press before the release can't record the moved position
        // as home.
        if (!mRingHome) mRingHome = ring->AnchoredPosition();
        // Move the ring so that its rectangle's centre lies under the finger.
        const Vector3 at = ring->Position();
        const Vector2 centre = ring->GetRect().Center();
        const Vector3 centreOnScreen = ring->GetTransform().TransformPoint({centre.x, centre.y, 0.0f});
        const Vector3 target =
            at + Vector3{data.Position.x - centreOnScreen.x, data.Position.y - centreOnScreen.y, 0.0f};
        ring->GetTransform().SetPosition(target);
    }
    // Comes after the move, so a floating stick starts near (0, 0), while a fixed one deflects at
    // once when pressed off centre.
    OnDrag(data);
}

void Joystick::OnDrag(PointerEventData& data) {
    if (!IsActiveAndEnabled() || !mHeld) return;
    const RectTransform* ring = Ring();
    Vector2 local;
    if (!ring || !ring->ScreenToLocalPoint(data.Position, local)) return;
    const Rect rect = ring->GetRect();
    const Vector2 half = rect.Size() * 0.5f;
    if (half.x <= 0.0f || half.y <= 0.0f) return;
    const Vector2 fromCentre = local - rect.Center();
    mInput = Shape({fromCentre.x / half.x, fromCentre.y / half.y});
    MoveHandle();
}

void Joystick::OnPointerUp(PointerEventData&) {
    Release();
}

void Joystick::OnDisable() {
    Release();
}

// Leaves an input override in place; MoveHandle then redraws from RawInput.
void Joystick::Release() {
    mHeld = false;
    mInput = {};
    if (mRingHome) {
        if (RectTransform* ring = Ring()) ring->SetAnchoredPosition(*mRingHome);
        mRingHome.reset();
    }
    MoveHandle();
}

}  // namespace platform
