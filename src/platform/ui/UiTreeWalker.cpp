/*
 * Visits the active objects under the root canvases by recursion, handing each object the group
 * state computed from its parent's state.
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
    // The walk starts at the canvas, so groups on objects above it must be gathered here.
    if (const Transform* parent = root.GetTransform().Parent())
        above = CanvasGroup::StateFor(parent->GetGameObject());
    WalkObject(root, above, visit);
}

void UiTreeWalker::WalkObject(GameObject& object, const CanvasGroupState& parentState, const Visitor& visit) {
    // The object's own flag is enough: WalkCanvas checked the ancestors, and an inactive parent
    // ends the recursion.
    if (!object.ActiveSelf()) return;
    const CanvasGroupState state = CanvasGroup::StateOfObject(object, parentState);
    if (const RectTransform* rect = object.GetComponent<RectTransform>()) rect->ApplyLayout();
    visit(object, state);
    for (Transform* child : object.GetTransform().Children())
        WalkObject(child->GetGameObject(), state, visit);
}

}  // namespace platform
