#pragma once
// What a pointer handler is told about the pointer (one finger; the mouse's left button).
// Positions are screen pixels, origin at the bottom-left, y up.
#include "platform/math/Vector2.h"

namespace platform {

class GameObject;

struct PointerEventData {
    Vector2 Position;                             // where the pointer is now
    Vector2 Delta;                                // movement since the previous pointer event of this press
    Vector2 PressPosition;                        // where the press began
    GameObject* PointerPress = nullptr;           // object that took the press (valid during the handler)
    GameObject* PointerDrag = nullptr;            // object that receives the drag events
    GameObject* PointerCurrentRaycast = nullptr;  // topmost element under the pointer now
    bool Dragging = false;
    int PointerId = 0;
};

}  // namespace platform
