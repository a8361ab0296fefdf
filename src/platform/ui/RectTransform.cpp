/*
 * Places elements by writing anchors, pivot and anchored position into the Transform's local
 * position, and answers screen queries from the resulting world matrix. World queries first run
 * ApplyLayoutChain, which goes from the topmost rectangle down to the element; the LaidOut
 * variants skip that and rely on the caller having done it. Each layout step first adopts a
 * Transform moved from outside and only then writes, otherwise the move would be overwritten.
 * Layout happens inside const queries, which is why the bookkeeping members are mutable.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"

namespace platform {
namespace {

// For an unrotated element the determinant is x scale times y scale, so a uniform scale below
// about 0.00001 counts as nothing.
constexpr float DEGENERATE_DETERMINANT = 1e-10f;

Vector2 ToVector2(const Vector3& v) {
    return {v.x, v.y};
}

}  // namespace

// Looks only at the immediate parent object: a plain object between two rectangles cuts the chain,
// and the lower one is then laid out as if it had no parent.
RectTransform* RectTransform::ParentRect() const {
    const Transform* parent = GetTransform().Parent();
    if (!parent) return nullptr;
    if (parent == mFoundOnParent && mFoundParentRect && !mFoundParentLife.expired()) return mFoundParentRect;
    // Only a found one is kept: a parent without one may be given one later.
    auto* found = parent->GetGameObject().GetComponentOfKind<RectTransform>(UiLookupKinds::RECT_TRANSFORM);
    // With nothing found this stays null, which can never match a real parent, so the next call
    // searches again.
    mFoundOnParent = found ? parent : nullptr;
    mFoundParentRect = found;
    mFoundParentLife = found ? found->Watch() : WeakLife();
    return found;
}

Canvas* RectTransform::GetCanvas() const {
    Canvas* outermost = nullptr;
    // Walks to the very top without stopping early, because a later hit must replace an earlier
    // one. The element's own object counts too.
    for (const Transform* t = &GetTransform(); t; t = t->Parent())
        if (Canvas* c = t->GetGameObject().GetComponent<Canvas>()) outermost = c;
    return outermost;
}

// A canvas that is not a root at the moment does not drive: the rectangle then follows its anchors
// like any other.
Canvas* RectTransform::DrivingCanvas() const {
    return (mDrivingCanvas && mDrivingCanvas->IsRootCanvas()) ? mDrivingCanvas : nullptr;
}

// Climbs the parents on every call, up to a driving canvas or a rectangle without a parent, whose
// size is plain SizeDelta.
Vector2 RectTransform::Size() const {
    if (const Canvas* canvas = DrivingCanvas()) return canvas->Size();
    const RectTransform* parent = ParentRect();
    return SizeIn(parent ? parent->Size() : Vector2{});
}

// Anchors 0 to 1 in a parent 1080 wide with SizeDelta.x −40 give 1040; with equal anchors the
// parent size drops out.
Vector2 RectTransform::SizeIn(Vector2 parentSize) const {
    return {SizeDelta.x + (AnchorMax.x - AnchorMin.x) * parentSize.x,
            SizeDelta.y + (AnchorMax.y - AnchorMin.y) * parentSize.y};
}

Rect RectTransform::GetRect() const {
    const Vector2 size = Size();
    return {-Pivot.x * size.x, -Pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::ReferencePoint() const {
    const RectTransform* parent = ParentRect();
    return ReferencePointIn(parent, parent ? parent->Size() : Vector2{});
}

// In a parent 1080 wide with pivot 0.5 the left edge is at −540, so both anchors at 1 give 540,
// the right edge. Without a parent the reference is the origin.
Vector2 RectTransform::ReferencePointIn(const RectTransform* parent, Vector2 parentSize) const {
    if (!parent) return {};
    const Rect parentRect{-parent->Pivot.x * parentSize.x, -parent->Pivot.y * parentSize.y, parentSize.x,
                          parentSize.y};
    const Vector2 anchor{AnchorMin.x + (AnchorMax.x - AnchorMin.x) * Pivot.x,
                         AnchorMin.y + (AnchorMax.y - AnchorMin.y) * Pivot.y};
    return {parentRect.x + anchor.x * parentRect.width, parentRect.y + anchor.y * parentRect.height};
}

void RectTransform::AdoptMovedTransform() const {
    if (!mHasWritten || DrivingCanvas()) return;
    const Vector2 local = ToVector2(GetTransform().LocalPosition());
    // Any difference from the last written value means something else moved the Transform. With
    // reference 540 and 560 written, a move to 600 turns the anchored position from 20 into 60.
    if (local == mWrittenLocal) return;
    mAnchoredPosition = local - ReferencePoint();
    mWrittenLocal = local;
}

// Needs no canvas check, since ApplyLayoutInside has already returned for a driven rectangle.
void RectTransform::AdoptMovedTransform(Vector2 reference) const {
    if (!mHasWritten) return;
    const Vector2 local = ToVector2(GetTransform().LocalPosition());
    if (local == mWrittenLocal) return;
    mAnchoredPosition = local - reference;
    mWrittenLocal = local;
}

Vector2 RectTransform::AnchoredPosition() const {
    AdoptMovedTransform();
    return mAnchoredPosition;
}

// Does not adopt first: an outside move not yet adopted is replaced by the new position. Ignored
// while a canvas drives this rectangle.
void RectTransform::SetAnchoredPosition(Vector2 position) {
    if (DrivingCanvas()) return;
    mAnchoredPosition = position;
    WriteLocalPosition();
}

// Solves SizeIn for SizeDelta: 1000 wanted in a parent of 1080 with anchors 0 to 1 stores −80. The
// Transform needs no write, as the own local position does not depend on SizeDelta.
void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const RectTransform* parent = ParentRect();
    const Vector2 parentSize = parent ? parent->Size() : Vector2{};
    if (axis == RectAxis::Horizontal)
        SizeDelta.x = size - (AnchorMax.x - AnchorMin.x) * parentSize.x;
    else
        SizeDelta.y = size - (AnchorMax.y - AnchorMin.y) * parentSize.y;
}

void RectTransform::ApplyLayout() const {
    if (const Canvas* canvas = DrivingCanvas()) {
        canvas->ApplyScreen();
        return;
    }
    AdoptMovedTransform();
    WriteLocalPosition();
}

// Takes the parent's size from the caller, which spares the climb through Size() for each element
// of a walk.
Vector2 RectTransform::ApplyLayoutInside(const RectTransform* parent, Vector2 parentSize) const {
    if (const Canvas* canvas = DrivingCanvas()) {
        canvas->ApplyScreen();
        return canvas->Size();
    }
    const Vector2 reference = ReferencePointIn(parent, parentSize);
    AdoptMovedTransform(reference);
    WriteLocalPosition(reference);
    return SizeIn(parentSize);
}

void RectTransform::WriteLocalPosition() const {
    WriteLocalPosition(ReferencePoint());
}

void RectTransform::WriteLocalPosition(Vector2 reference) const {
    const Vector2 wanted = reference + mAnchoredPosition;
    Transform& transform = GetTransform();
    const Vector3 local = transform.LocalPosition();
    // Keeps z, which the layout does not own, and leaves the Transform alone when x and y already
    // fit.
    if (local.x != wanted.x || local.y != wanted.y) transform.SetLocalPosition({wanted.x, wanted.y, local.z});
    // Recorded even when nothing was written, so that the next adoption check compares with this
    // layout.
    mWrittenLocal = wanted;
    mHasWritten = true;
}

void RectTransform::ApplyLayoutChain() const {
    std::vector<const RectTransform*> chain;
    for (const RectTransform* r = this; r; r = r->ParentRect()) chain.push_back(r);
    // The chain was gathered from the element upwards, so it is run backwards to lay out parents
    // first.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->ApplyLayout();
}

Vector3 RectTransform::Position() const {
    ApplyLayoutChain();
    return GetTransform().Position();
}

std::array<Vector2, 4> RectTransform::GetScreenCorners() const {
    ApplyLayoutChain();
    const Rect r = GetRect();
    const Matrix4x4& m = GetTransform().LocalToWorldMatrix();
    // The order follows the own rectangle, so under rotation the first corner need not be the
    // lowest or leftmost on screen.
    return {ToVector2(m.MultiplyPoint3x4({r.XMin(), r.YMin(), 0})),
            ToVector2(m.MultiplyPoint3x4({r.XMax(), r.YMin(), 0})),
            ToVector2(m.MultiplyPoint3x4({r.XMax(), r.YMax(), 0})),
            ToVector2(m.MultiplyPoint3x4({r.XMin(), r.YMax(), 0}))};
}

// A 100 × 100 square turned by 45° at scale 1 gives a box about 141 wide.
Rect RectTransform::GetScreenRect() const {
    const auto corners = GetScreenCorners();
    float xMin = corners[0].x, xMax = corners[0].x, yMin = corners[0].y, yMax = corners[0].y;
    for (const Vector2& c : corners) {
        xMin = std::min(xMin, c.x);
        xMax = std::max(xMax, c.x);
        yMin = std::min(yMin, c.y);
        yMax = std::max(yMax, c.y);
    }
    return Rect::MinMax(xMin, yMin, xMax, yMax);
}

bool RectTransform::ScreenToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const {
    ApplyLayoutChain();
    return LaidOutScreenToLocalPoint(screenPoint, localPoint);
}

bool RectTransform::LaidOutScreenToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const {
    // Interface elements lie in the screen plane, so the 2D part of the world matrix suffices;
    // inverting it by hand lets a zero scale answer "no point" instead of a garbage inverse.
    const Matrix4x4& m = GetTransform().LocalToWorldMatrix();
    const float a = m.At(0, 0), b = m.At(0, 1), c = m.At(1, 0), d = m.At(1, 1);
    const float det = a * d - b * c;
    // localPoint is left untouched here, so callers must test the result before reading it.
    if (std::fabs(det) < DEGENERATE_DETERMINANT) return false;
    const float px = screenPoint.x - m.At(0, 3), py = screenPoint.y - m.At(1, 3);
    // Inverse of the 2 × 2 part, applied after taking off the translation: with scale 2 and
    // translation 100, screen x 150 gives 2 × 50 / 4 = 25.
    localPoint = {(d * px - b * py) / det, (-c * px + a * py) / det};
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    ApplyLayoutChain();
    return ContainsScreenPointAsLaidOut(screenPoint);
}

bool RectTransform::ContainsScreenPointAsLaidOut(Vector2 screenPoint) const {
    Vector2 local;
    return LaidOutScreenToLocalPoint(screenPoint, local) && GetRect().Contains(local);
}

}  // namespace platform
