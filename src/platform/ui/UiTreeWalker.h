#pragma once
// Walks the interface in drawing order, with the canvas-group state of each element.
//
// Order: root canvases by sort order; below each, depth-first, parents before children, children
// in sibling order (so later siblings are drawn over earlier ones). Inactive objects and their
// subtrees are skipped. Each element's layout is applied before it is visited, so its screen
// rectangle is current. The visitor must not add, remove or re-parent objects.
#include <functional>

#include "platform/ui/CanvasGroup.h"

namespace platform {

class Engine;
class Canvas;
class GameObject;

class UiTreeWalker {
public:
    using Visitor = std::function<void(GameObject& object, const CanvasGroupState& group)>;

    static void Walk(const Engine& engine, const Visitor& visit);
    static void WalkCanvas(const Canvas& canvas, const Visitor& visit);

private:
    static void WalkObject(GameObject& object, const CanvasGroupState& parentState, const Visitor& visit);
};

}  // namespace platform
