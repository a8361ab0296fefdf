/*
 * Maps canvas units to screen pixels and drives the layout of everything below a canvas. On each
 * LateUpdate a canvas with no other canvas above it walks its active subtree from the top, while
 * ApplyScreen puts the screen centre and a uniform scale into its own Transform. Screen size and
 * scale are worked out afresh on each call, so there is no cached value to refresh after a resize.
 * Enabled canvases are held in an engine-wide registry, from which the drawing order is built.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <vector>

#include "platform/render/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/util/DebugLog.h"

namespace platform {

void Canvas::Awake() {
    mRect = GetGameObject().GetComponent<RectTransform>();
    if (!mRect) mRect = &GetGameObject().AddComponent<RectTransform>();
    // This is a raw pointer back to the canvas, so OnDestroy has to clear it.
    mRect->mDrivingCanvas = this;
    // A centred pivot matches ApplyScreen, which places the Transform at the middle of the screen.
    mRect->Pivot = {0.5f, 0.5f};
    ApplyScreen();
}

void Canvas::OnEnable() {
    GetEngine().GetOrAddService<ComponentRegistry<Canvas>>().Add(*this);
}

void Canvas::OnDisable() {
    // Uses FindService so that disabling does not create a registry just to remove from it.
    if (auto* registry = GetEngine().FindService<ComponentRegistry<Canvas>>()) registry->Remove(*this);
}

void Canvas::LateUpdate() {
    if (IsRootCanvas()) ApplyLayoutToAll();
}

void Canvas::OnDestroy() {
    // The check leaves the link alone if the rectangle has since been tied to another canvas.
    if (mRect && mRect->mDrivingCanvas == this) mRect->mDrivingCanvas = nullptr;
}

RectTransform& Canvas::GetRectTransform() const {
    return *mRect;
}

bool Canvas::IsRootCanvas() const {
    // The walk starts at the parent, so the canvas's own object does not count as an outer canvas.
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (t->GetGameObject().GetComponentOfKind<Canvas>(UiLookupKinds::CANVAS)) return false;
    return true;
}

Vector2 Canvas::ScreenPixels() const {
    const ScreenInfo& screen = GetEngine().Screen();
    if (screen.Width > 0 && screen.Height > 0)
        return {static_cast<float>(screen.Width), static_cast<float>(screen.Height)};
    if (!mLoggedBadScreen) {
        DebugLog::Log("Canvas '" + GetGameObject().Name() + "': screen size " + std::to_string(screen.Width) +
                      " x " + std::to_string(screen.Height) +
                      " is not positive; laying out for the reference size");
        mLoggedBadScreen = true;
    }
    return ReferenceResolution;
}

float Canvas::ScaleFactor() const {
    const Vector2 screen = ScreenPixels();
    const float refW = ReferenceResolution.x > 0 ? ReferenceResolution.x : REFERENCE_WIDTH;
    const float refH = ReferenceResolution.y > 0 ? ReferenceResolution.y : REFERENCE_HEIGHT;
    // The smaller ratio wins so that both reference sides fit. With the default reference, a 540 x
    // 1200 screen gives min(0.5, 0.625) = 0.5, and Size() is then 1080 x 2400: the spare height
    // becomes extra canvas units.
    return std::min(screen.x / refW, screen.y / refH);
}

Vector2 Canvas::Size() const {
    return ScreenPixels() / ScaleFactor();
}

void Canvas::ApplyScreen() const {
    Transform& transform = GetTransform();
    if (transform.Parent() && IsRootCanvas() && !mLoggedNotRoot) {
        DebugLog::Log("Canvas '" + GetGameObject().Name() +
                      "' is not on a root object; it is placed as if it were");
        mLoggedNotRoot = true;
    }
    // A nested canvas keeps its own Transform, since the outer canvas's scale already reaches it
    // through the hierarchy.
    if (!IsRootCanvas()) return;
    const Vector2 screen = ScreenPixels();
    const float s = ScaleFactor();
    const Vector3 position{screen.x * 0.5f, screen.y * 0.5f, 0.0f};
    const Vector3 scale{s, s, 1.0f};
    // This can run every frame, so each part of the Transform is written only when it differs.
    if (!(transform.LocalPosition() == position)) transform.SetLocalPosition(position);
    if (!(transform.LocalScale() == scale)) transform.SetLocalScale(scale);
    if (!(transform.LocalRotation() == Quaternion::Identity()))
        transform.SetLocalRotation(Quaternion::Identity());
}

namespace {

// Lays out the active subtree from the top down, handing each element its parent's size (asking
// each element for its size would climb to the canvas again from every element).
void LayOutSubtree(const GameObject& object, const RectTransform* parent, Vector2 parentSize) {
    // An inactive object ends the descent, so its whole subtree keeps the layout it had.
    if (!object.ActiveInHierarchy()) return;
    const auto* rect = object.GetComponentOfKind<RectTransform>(UiLookupKinds::RECT_TRANSFORM);
    // An object without a RectTransform hands its children a null parent and a zero size, not
    // those of a rectangle further up.
    const Vector2 size = rect ? rect->ApplyLayoutInside(parent, parentSize) : Vector2{};
    for (const Transform* child : object.GetTransform().Children()) LayOutSubtree(child->GetGameObject(), rect, size);
}

}  // namespace

void Canvas::ApplyLayoutToAll() const {
    const RectTransform* parent = mRect ? mRect->ParentRect() : nullptr;
    LayOutSubtree(GetGameObject(), parent, parent ? parent->Size() : Vector2{});
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder(const Engine& engine) {
    std::vector<Canvas*> canvases;
    if (const auto* registry = engine.FindService<ComponentRegistry<Canvas>>())
        for (Canvas* c : registry->Items())
            if (c->IsActiveAndEnabled() && c->IsRootCanvas()) canvases.push_back(c);
    // The sort must be stable: canvases with equal SortOrder keep their registry order.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortOrder < b->SortOrder; });
    return canvases;
}

}  // namespace platform
