#pragma once
// The on-screen joystick the overdog is walked with: two axes in −1..1.
//
// Set-up: the Joystick sits on an element whose graphic catches the press (the touch area).
// Background is the ring (by default the joystick's own rectangle); Handle is the knob, a child of
// the background anchored at its centre. A press or drag at a point gives
//   input = (point − background centre) / (background half size), per axis, in the ring's space
// then, in this order: an axis switched off by Axes is 0; a magnitude below DeadZone gives (0, 0);
// a magnitude above 1 is scaled back to 1. The knob follows at input × half size × HandleRange.
// Releasing (or switching the joystick off) gives (0, 0). In Floating mode the ring moves under the
// finger at each press and goes back to its place on release.
//
// Snapping (per axis, SnapX / SnapY): the read value of a snapped axis is −1, 0 or 1: the sign of
// the axis when the stick points within 67.5° of that axis, else 0 (with both axes snapped the
// stick gives eight directions).
//
// SetInputOverride drives the joystick without a pointer (scripted and headless runs): the value
// goes through the same axis, dead-zone and clamping rules and stands until ClearInputOverride.
#include <optional>

#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/ui/ComponentLink.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"

namespace platform {

enum class AxisOptions { Both, Horizontal, Vertical };
enum class JoystickMode { Fixed, Floating };

class Joystick : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    static constexpr float SNAP_SECTOR_DEGREES = 22.5f;

    ComponentLink<RectTransform> Background;
    ComponentLink<RectTransform> Handle;
    float HandleRange = 1.0f;
    float DeadZone = 0.0f;
    AxisOptions Axes = AxisOptions::Both;
    bool SnapX = false;
    bool SnapY = false;
    JoystickMode Mode = JoystickMode::Fixed;

    float Horizontal() const;
    float Vertical() const;
    Vector2 Direction() const { return {Horizontal(), Vertical()}; }
    // The input before snapping.
    Vector2 RawInput() const { return mOverride ? *mOverride : mInput; }
    bool IsHeld() const { return mHeld; }

    void SetInputOverride(Vector2 input);
    void ClearInputOverride();
    bool HasInputOverride() const { return mOverride.has_value(); }

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnDisable() override;

private:
    RectTransform* Ring() const;
    Vector2 Shape(Vector2 raw) const;
    float Snap(float value, Vector2 input) const;
    void MoveHandle() const;
    void Release();

    Vector2 mInput{};
    std::optional<Vector2> mOverride;
    bool mHeld = false;
    std::optional<Vector2> mRingHome;  // anchored position of the ring before a floating press
};

}  // namespace platform
