#pragma once
// Walks the interface in drawing order, with the canvas-group state of each element.
//
// Order: root canvases by sort order; below each, depth-first, parents before children, children
// in sibling order (so later siblings are drawn over earlier ones). Inactive objects and their
// subtrees are skipped. Each element's layout is applied before it is visited, so its screen
// rectangle is current. The visitor must not add, remove or re-parent objects.
#include <functional>

#include "platform/math/Vector2.h"
#include "platform/ui/CanvasGroup.h"

namespace platform {

class Engine;
class Canvas;
class GameObject;
class RectTransform;

class UiTreeWalker {
public:
    using Visitor = std::function<void(GameObject& object, const CanvasGroupState& group)>;

    static void Walk(const Engine& engine, const Visitor& visit);
    static void WalkCanvas(const Canvas& canvas, const Visitor& visit);

private:
    // What an element's parent hands it: the canvas-group state, and its RectTransform with the
    // size laid out for it (nullptr and {} when it has none).
    struct Above {
        CanvasGroupState Group;
        const RectTransform* Rect = nullptr;
        Vector2 RectSize;
    };
    static void WalkObject(GameObject& object, const Above& above, const Visitor& visit);
};

}  // namespace platform
