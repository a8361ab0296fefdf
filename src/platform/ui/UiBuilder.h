#pragma once
// Shortcuts for building interface objects in code (content builders and tests): a canvas, and
// elements placed by anchors, with the common controls on them. Every element gets a
// RectTransform; the returned references belong to the scene like any component.
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

namespace platform {

class Scene;
class Transform;
class Canvas;
class RectTransform;
class Image;
class Text;
class Button;
class Joystick;

// Where an element sits in its parent: anchors, pivot, anchored position and size.
struct RectPlacement {
    Vector2 AnchorMin{0.5f, 0.5f};
    Vector2 AnchorMax{0.5f, 0.5f};
    Vector2 Position{};
    Vector2 Size{100.0f, 100.0f};
    Vector2 Pivot{0.5f, 0.5f};

    // A size centred on an anchor point.
    static RectPlacement At(Vector2 anchor, Vector2 position, Vector2 size) {
        return {anchor, anchor, position, size, {0.5f, 0.5f}};
    }
    // Covering the whole parent.
    static RectPlacement Stretch() { return {{0, 0}, {1, 1}, {}, {}, {0.5f, 0.5f}}; }
};

class UiBuilder {
public:
    // A root object with a Canvas.
    static Canvas& CreateCanvas(Scene& scene, const std::string& name, int sortOrder = 0);
    static RectTransform& CreateElement(Transform& parent, const std::string& name,
                                        const RectPlacement& placement);
    static Image& CreateImage(Transform& parent, const std::string& name, const RectPlacement& placement,
                              Color color);
    static Text& CreateText(Transform& parent, const std::string& name, const RectPlacement& placement,
                            const std::string& text, float fontSize);
    // A button with its image (the tint target) and, when `label` is not empty, a stretched label.
    static Button& CreateButton(Transform& parent, const std::string& name, const RectPlacement& placement,
                                Color color, const std::string& label = "");
    // A joystick: a transparent touch area at `placement`, a ring of `ringSize` at its centre and a
    // knob a third of that.
    static Joystick& CreateJoystick(Transform& parent, const std::string& name,
                                    const RectPlacement& placement, float ringSize);
    static void Place(RectTransform& rect, const RectPlacement& placement);
};

}  // namespace platform
