#pragma once
// Placement of an interface element inside its parent's rectangle.
//
// Every interface element carries one, beside the object's Transform. The element's rectangle:
//   size            = SizeDelta + (AnchorMax − AnchorMin) × parent size
//   reference point = parent rectangle's lower-left + (AnchorMin + (AnchorMax − AnchorMin) × Pivot)
//                     × parent size, in the parent's local space (origin at the parent's pivot)
//   local position  = reference point + anchored position (written to the Transform)
//   own rectangle   = (−Pivot × size) .. ((1 − Pivot) × size) around the local position
// Units are canvas units (the 1080 × 1920 reference); the canvas maps them to screen pixels, so
// the Transform's world position of any element is its pivot in screen pixels. Scale and rotation
// come from the object's Transform (local scale, rotation about z).
//
// Keeping Transform and anchored position in step: the anchored position is the truth; it is
// written into the Transform's local position whenever the layout is applied (by every query of
// this class, by the canvas once per frame after the tweens, and by the drawer). When something
// moved the Transform itself (a tween of the world position, a re-parent), the next query adopts
// the moved place as the new anchored position. Transform placement set before this component
// was added is not adopted.
//
// Anchors, pivot and size are public fields: set them freely; they take effect at the next query
// or layout pass. Call rules: main loop only.
#include <array>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Lifetime.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiLookupKinds.h"

namespace platform {

class Canvas;

enum class RectAxis { Horizontal, Vertical };

class RectTransform : public Component {
public:
    RectTransform() { AddLookupKind(UiLookupKinds::RECT_TRANSFORM); }

    Vector2 AnchorMin{0.5f, 0.5f};
    Vector2 AnchorMax{0.5f, 0.5f};
    Vector2 Pivot{0.5f, 0.5f};
    Vector2 SizeDelta{100.0f, 100.0f};

    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);

    // Size in canvas units and the rectangle in the element's own space (pivot at the origin).
    Vector2 Size() const;
    Rect GetRect() const;
    // Keeps the anchors and sets SizeDelta so that the rectangle has this size along the axis.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);

    // World position of the pivot: screen pixels for elements on a canvas.
    Vector3 Position() const;
    // Corners in screen pixels, counter-clockwise from the lower-left of the own rectangle.
    std::array<Vector2, 4> GetScreenCorners() const;
    // The screen-pixel box around the corners.
    Rect GetScreenRect() const;
    // Whether a screen point falls inside the (scaled, rotated) rectangle. A rectangle scaled to
    // nothing contains no point.
    bool ContainsScreenPoint(Vector2 screenPoint) const;
    // The same for an element whose layout and its parents' is already applied (as while the
    // interface is walked in drawing order): nothing is laid out again.
    bool ContainsScreenPointAsLaidOut(Vector2 screenPoint) const;
    // A screen point in the element's own space; false when the element is scaled to nothing.
    bool ScreenToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const;

    RectTransform* ParentRect() const;
    // The canvas this element is drawn on (the outermost one above it), or nullptr.
    Canvas* GetCanvas() const;

    // Writes the layout of this element into its Transform, assuming its parent is laid out.
    void ApplyLayout() const;
    // The same for a walk from the canvas down, which knows the parent already: `parent` is the
    // RectTransform of this element's parent object (nullptr when it has none) and `parentSize` its
    // Size() ({} without one). Returns this element's own Size(), for its children.
    Vector2 ApplyLayoutInside(const RectTransform* parent, Vector2 parentSize) const;
    // Lays out every element from the canvas down to this one.
    void ApplyLayoutChain() const;

private:
    friend class Canvas;
    Vector2 ReferencePoint() const;
    Vector2 ReferencePointIn(const RectTransform* parent, Vector2 parentSize) const;
    Vector2 SizeIn(Vector2 parentSize) const;
    void AdoptMovedTransform(Vector2 reference) const;
    void WriteLocalPosition(Vector2 reference) const;
    Canvas* DrivingCanvas() const;
    bool LaidOutScreenToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const;
    void AdoptMovedTransform() const;
    void WriteLocalPosition() const;

    // A root canvas sizes and places its own rectangle; anchors do not apply to it.
    Canvas* mDrivingCanvas = nullptr;
    mutable Vector2 mAnchoredPosition{};
    mutable Vector2 mWrittenLocal{};
    mutable bool mHasWritten = false;
    // The parent's RectTransform as last found, with the parent it was found on: asked for at every
    // step of a layout, so it is looked up again only once the parent changes or the one found goes.
    mutable const Transform* mFoundOnParent = nullptr;
    mutable RectTransform* mFoundParentRect = nullptr;
    mutable WeakLife mFoundParentLife;
};

}  // namespace platform
