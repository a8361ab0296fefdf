/*
 * Checks events as they are pushed, keeps the good ones in one queue, and empties that queue once
 * per frame into flags, held state and calls to the interface. Since bad keys and points are
 * refused before they are queued, Handle indexes the key arrays without checking again. The
 * this-frame flags and text are wiped at the start of each OnInput, while held state and the
 * pointer position carry over between frames. Each event updates this state before the interface
 * is called, so an interface handler that queries Input sees the event already applied.
 */
#include "platform/input/Input.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/Utf8.h"
#include "platform/util/DebugLog.h"

namespace platform {

Input::Input(Engine& engine) : mEngine(&engine) {
    engine.AddSystem(*this);
}

// The engine keeps a plain pointer to this system, so its system list must still exist when this
// runs.
Input::~Input() {
    mEngine->RemoveSystem(*this);
}

Input& Input::Get(Engine& engine) {
    // The inner argument goes to the constructor on the first call; later calls return the same
    // instance.
    return engine.GetOrAddService<Input>(engine);
}

bool Input::ValidKey(Key key) {
    // A Key can be cast from any integer, and Key::Count equals KEY_COUNT, so it is refused too.
    const int index = static_cast<int>(key);
    return index >= 0 && index < KEY_COUNT;
}

bool Input::Flag(const KeyFlags& flags, Key key) {
    // The check comes first so that an unknown key reads as false instead of indexing past the
    // array.
    return ValidKey(key) && flags[static_cast<int>(key)];
}

bool Input::AnyKeyDown() const {
    for (bool down : mKeyDownThisFrame)
        if (down) return true;
    return false;
}

void Input::PushPointer(EventKind kind, Vector2 screenPoint, const char* what) {
    if (!std::isfinite(screenPoint.x) || !std::isfinite(screenPoint.y)) {
        DebugLog::Log(std::string("Input: ") + what + " at a point that is not a finite number; ignored");
        return;
    }
    mQueue.push_back({kind, screenPoint, {}, {}});
}

void Input::PushPointerDown(Vector2 screenPoint) {
    PushPointer(EventKind::PointerDown, screenPoint, "pointer down");
}
void Input::PushPointerMove(Vector2 screenPoint) {
    PushPointer(EventKind::PointerMove, screenPoint, "pointer move");
}
void Input::PushPointerUp(Vector2 screenPoint) {
    PushPointer(EventKind::PointerUp, screenPoint, "pointer up");
}

void Input::PushKeyDown(Key key) {
    if (!ValidKey(key)) {
        DebugLog::Log("Input: key down with an unknown key code " + std::to_string(static_cast<int>(key)) +
                      "; ignored");
        return;
    }
    mQueue.push_back({EventKind::KeyDown, {}, key, {}});
}

void Input::PushKeyUp(Key key) {
    if (!ValidKey(key)) {
        DebugLog::Log("Input: key up with an unknown key code " + std::to_string(static_cast<int>(key)) +
                      "; ignored");
        return;
    }
    mQueue.push_back({EventKind::KeyUp, {}, key, {}});
}

void Input::PushText(std::string_view utf8) {
    if (!Utf8::IsValid(utf8)) {
        DebugLog::Log("Input: typed text is not valid UTF-8; dropped");
        return;
    }
    // Empty text is valid but queues nothing, so the observer and the interface get no event for
    // it.
    if (!utf8.empty()) mQueue.push_back({EventKind::Text, {}, {}, std::string(utf8)});
}

void Input::OnInput(Engine&) {
    mPointerDownThisFrame = mPointerUpThisFrame = false;
    mKeyDownThisFrame.fill(false);
    mKeyUpThisFrame.fill(false);
    mTextThisFrame.clear();
    // Handlers may push more input: that waits for the next frame.
    std::vector<QueuedEvent> events = std::move(mQueue);
    // A moved-from vector has no guaranteed content; clearing it gives handlers an empty queue to
    // push into.
    mQueue.clear();
    for (const QueuedEvent& event : events) {
        // The observer runs before Handle, so during its call the state does not yet include this
        // event.
        if (mObserver) mObserver(event);
        Handle(event);
    }
}

void Input::Handle(const QueuedEvent& event) {
    UiEventSystem& ui = UiEventSystem::Get(*mEngine);
    switch (event.kind) {
        case EventKind::PointerDown:
            if (mPointerHeld) mPointerUpThisFrame = true;  // the earlier press ends here
            mPointerDownThisFrame = mPointerHeld = mHasPointerPosition = true;
            mPointerPosition = event.point;
            ui.PointerDown(event.point);
            break;
        case EventKind::PointerMove:
            mPointerPosition = event.point;
            mHasPointerPosition = true;
            ui.PointerMove(event.point);
            break;
        case EventKind::PointerUp:
            // A release with no press held sets no flag, but it still moves the pointer and
            // reaches the interface.
            if (mPointerHeld) mPointerUpThisFrame = true;
            mPointerHeld = false;
            mPointerPosition = event.point;
            mHasPointerPosition = true;
            ui.PointerUp(event.point);
            break;
        case EventKind::KeyDown:
            // Only a change from up to down sets the flag, while the interface gets every key
            // down. Down, up, down in one frame leaves the down, up and held flags all true.
            if (!mKeyHeld[static_cast<int>(event.key)]) mKeyDownThisFrame[static_cast<int>(event.key)] = true;
            mKeyHeld[static_cast<int>(event.key)] = true;
            ui.KeyDown(event.key);
            break;
        case EventKind::KeyUp:
            if (mKeyHeld[static_cast<int>(event.key)]) mKeyUpThisFrame[static_cast<int>(event.key)] = true;
            mKeyHeld[static_cast<int>(event.key)] = false;
            break;
        case EventKind::Text:
            // Text events of one frame are joined: "ab" then "c" reads as "abc", though the
            // interface receives them separately.
            mTextThisFrame += event.text;
            ui.TextInput(event.text);
            break;
    }
}

}  // namespace platform
