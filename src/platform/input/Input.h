#pragma once
// The player's input for one engine: one pointer (a finger, or the mouse's left button) and the
// keyboard.
//
// Producers (the desktop program, the headless script runner, tests) push events at any time;
// they are queued and handled, in the order pushed, at the start of the next frame (the engine's
// input phase). Handling updates the state below and routes the pointer and typed text to the
// interface (UiEventSystem), so interface handlers run in the input phase too.
//
// Per-frame state, valid from the input phase until the next frame's input phase:
//   GetPointerDown()  the pointer went down this frame
//   GetPointerUp()    the pointer was released this frame
//   GetPointer()      the pointer is held now
//   GetKeyDown(k), GetKeyUp(k), GetKey(k) likewise for keys
// A press and its release in one frame report both GetPointerDown and GetPointerUp.
//
// Screen points are pixels with the origin at the BOTTOM-LEFT of the screen, x right, y up (the
// program converts from window coordinates). Text must be UTF-8; text that is not is logged and
// dropped. Non-finite points are logged and dropped.
//
// Lifetime: an engine service created by Input::Get, registered as an engine system by itself;
// it lives as long as the engine.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/input/Key.h"
#include "platform/math/Vector2.h"
#include "platform/engine/EngineSystem.h"

namespace platform {

class Engine;

class Input final : public EngineSystem {
public:
    explicit Input(Engine& engine);
    ~Input() override;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;
    static Input& Get(Engine& engine);

    // --- producers
    void PushPointerDown(Vector2 screenPoint);
    void PushPointerMove(Vector2 screenPoint);
    void PushPointerUp(Vector2 screenPoint);
    void PushKeyDown(Key key);
    void PushKeyUp(Key key);
    void PushText(std::string_view utf8);
    std::size_t PendingEvents() const { return mQueue.size(); }

    // --- per-frame state
    bool GetPointerDown() const { return mPointerDownThisFrame; }
    bool GetPointerUp() const { return mPointerUpThisFrame; }
    bool GetPointer() const { return mPointerHeld; }
    Vector2 PointerPosition() const { return mPointerPosition; }
    // False until the first pointer event.
    bool HasPointerPosition() const { return mHasPointerPosition; }
    bool GetKeyDown(Key key) const { return Flag(mKeyDownThisFrame, key); }
    bool GetKeyUp(Key key) const { return Flag(mKeyUpThisFrame, key); }
    bool GetKey(Key key) const { return Flag(mKeyHeld, key); }
    bool AnyKeyDown() const;
    // Text typed this frame.
    const std::string& TextThisFrame() const { return mTextThisFrame; }

    void OnInput(Engine& engine) override;

    // --- observing: every event the input phase handles, in order, as it is handled (a recorder
    // writes them down). One observer; an empty function removes it.
    enum class EventKind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Text };
    struct QueuedEvent {
        EventKind kind;
        Vector2 point{};
        Key key{};
        std::string text;
    };
    using Observer = std::function<void(const QueuedEvent&)>;
    void SetObserver(Observer observer) { mObserver = std::move(observer); }

private:
    using KeyFlags = std::array<bool, KEY_COUNT>;
    static bool Flag(const KeyFlags& flags, Key key);
    static bool ValidKey(Key key);
    void PushPointer(EventKind kind, Vector2 screenPoint, const char* what);
    void Handle(const QueuedEvent& event);

    Engine* mEngine;
    Observer mObserver;
    std::vector<QueuedEvent> mQueue;
    bool mPointerDownThisFrame = false;
    bool mPointerUpThisFrame = false;
    bool mPointerHeld = false;
    bool mHasPointerPosition = false;
    Vector2 mPointerPosition{};
    KeyFlags mKeyDownThisFrame{};
    KeyFlags mKeyUpThisFrame{};
    KeyFlags mKeyHeld{};
    std::string mTextThisFrame;
};

}  // namespace platform
