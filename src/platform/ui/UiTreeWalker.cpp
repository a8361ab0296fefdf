/*
 * Visits interface objects depth-first from each root canvas, passing group state, parent
 * rectangle and laid-out size down the recursion, so no element has to climb back up for them.
 */
#include "platform/ui/UiTreeWalker.h"

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void UiTreeWalker::Walk(const Engine& engine, const Visitor& visit) {
    for (const Canvas* canvas : Canvas::RootCanvasesInDrawOrder(engine)) WalkCanvas(*canvas, visit);
}

void UiTreeWalker::WalkCanvas(const Canvas& canvas, const Visitor& visit) {
    GameObject& root = canvas.GetGameObject();
    if (!root.ActiveInHierarchy()) return;
    CanvasGroupState above;
    // The walk starts at the canvas, so whatever lies above it is looked up once here to seed the
    // recursion.
    if (const Transform* parent = root.GetTransform().Parent())
        above = CanvasGroup::StateFor(parent->GetGameObject());
    const RectTransform* rect = root.GetComponent<RectTransform>();
    const RectTransform* parent = rect ? rect->ParentRect() : nullptr;
    WalkObject(root, {above, parent, parent ? parent->Size() : Vector2{}}, visit);
}

void UiTreeWalker::WalkObject(GameObject& object, const Above& above, const Visitor& visit) {
    if (!object.ActiveSelf()) return;
    const CanvasGroupState state = CanvasGroup::StateOfObject(object, above.Group);
    const auto* rect = object.GetComponentOfKind<RectTransform>(UiLookupKinds::RECT_TRANSFORM);
    // Layout must run before the visit and the children, which are laid out inside this size; an
    // object without a RectTransform hands them nullptr and a zero size.
    const Vector2 size = rect ? rect->ApplyLayoutInside(above.Rect, above.RectSize) : Vector2{};
    visit(object, state);
    const Above below{state, rect, size};
    for (Transform* child : object.GetTransform().Children()) WalkObject(child->GetGameObject(), below, visit);
}

}  // namespace platform
