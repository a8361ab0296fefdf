#pragma once
// Routes the pointer to interface elements, and typed text to the focused text field.
//
// One per engine (UiEventSystem::Get). The Input service feeds it at the start of each frame;
// tests may feed it directly. Screen points: pixels, origin bottom-left, y up.
//
// Which element the pointer hits: every graphic with RaycastTarget set, on an active object,
// enabled, under canvas groups that block raycasts, whose rectangle contains the point; of those
// the topmost in drawing order (canvases by sort order; within a canvas, parents before children
// and later siblings above earlier ones).
// Who is told (the handler interfaces of PointerHandlers.h), starting at the hit element and going
// up to the first object that has an enabled component of the interface:
//   press    pointer-down handler (or, failing one, the click handler) takes the press; the drag
//            handler is chosen from the hit element at the same time
//   move     once the pointer has moved DragThresholdPx from the press: begin-drag, then a drag
//            event for every move, to the drag handler, wherever the pointer goes
//   release  pointer-up to the object that took the press; click when the click handler found
//            under the release point is the one found at the press; then end-drag
// Objects that are switched off or destroyed meanwhile receive nothing more.
#include <string_view>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/scene/Lifetime.h"
#include "platform/ui/PointerEventData.h"

namespace platform {

class Engine;
class GameObject;
class InputField;
enum class Key;

class UiEventSystem {
public:
    explicit UiEventSystem(Engine& engine) : mEngine(&engine) {}
    static UiEventSystem& Get(Engine& engine);

    float DragThresholdPx = 5.0f;

    // --- pointer (the Input service calls these)
    void PointerDown(Vector2 screenPoint);
    void PointerMove(Vector2 screenPoint);
    void PointerUp(Vector2 screenPoint);

    // The topmost element hit at a point, or nullptr.
    GameObject* Raycast(Vector2 screenPoint) const;
    // Every element hit at a point, topmost first.
    std::vector<GameObject*> RaycastAll(Vector2 screenPoint) const;
    // Whether the pointer's last known position is over an interface element.
    bool IsPointerOverUI() const;
    bool IsPointerOverUI(Vector2 screenPoint) const { return Raycast(screenPoint) != nullptr; }
    bool IsPressed() const { return mPressed; }
    Vector2 PointerPosition() const { return mPointerPosition; }

    // --- typing (the Input service calls these)
    void TextInput(std::string_view utf8);
    void KeyDown(Key key);

    // --- text field focus (InputField calls these)
    InputField* SelectedField() const;
    void SetSelectedField(InputField* field);
    void ClearSelectedField(InputField* field);

private:
    struct Target {
        GameObject* object = nullptr;
        WeakLife life;
        GameObject* Get() const;
    };
    static Target MakeTarget(GameObject* object);
    void EndEditUnlessInside(GameObject* hit);

    Engine* mEngine;
    bool mPressed = false;
    bool mHasPointer = false;
    Vector2 mPointerPosition{};
    PointerEventData mData;
    Target mPress;
    Target mClick;
    Target mDrag;
    InputField* mSelectedField = nullptr;
    WeakLife mSelectedLife;
};

}  // namespace platform
