#pragma once
// Base of everything attached to a GameObject.
//
// Moments, called by the engine (all on the main loop):
//   Awake        once, at creation (or when the object first becomes active in the hierarchy)
//   OnEnable     each time it becomes enabled and active in the hierarchy
//   Start        once, before its first Update (in the frame after it was created)
//   FixedUpdate  every fixed step (0.02 s of game time)
//   Update       every frame
//   LateUpdate   every frame, after tweens (cameras follow here)
//   OnDisable    each time it stops being enabled and active
//   OnDestroy    once, at the end of the frame in which it (or its object) was destroyed
//   OnTriggerEnter / OnTriggerExit   a collider entered / left a trigger on this object
// Routines and delayed calls started on a component stop when it is destroyed.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/routine/Routine.h"
#include "platform/scene/Lifetime.h"

namespace platform {

class GameObject;
class Transform;
class Engine;
class Scene;
class Collider;

class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& GetGameObject() const { return *mGameObject; }
    Transform& GetTransform() const;
    Scene& GetScene() const;
    Engine& GetEngine() const;

    bool Enabled() const { return mEnabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    WeakLife Watch() const { return mLifetime.Watch(); }
    bool IsDestroyed() const { return mDestroyPending; }
    // The kinds its class says it is (bits its own library defines): hot look-ups find it by
    // them without a dynamic_cast (GameObject::GetComponentOfKind).
    unsigned LookupKinds() const { return mLookupKinds; }

    // --- routines: the routine runs at once up to its first wait; the handle can stop it.
    // Switching the object off stops them (see Routine.h); on an inactive object none starts.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // --- delayed calls: `name` identifies the call for CancelInvoke / IsInvoking.
    void Invoke(const std::string& name, float seconds, std::function<void()> call);
    // Counted in real time: keeps running while the game is paused.
    void InvokeRealtime(const std::string& name, float seconds, std::function<void()> call);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

    // --- moments
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

protected:
    // Called by the constructor of a class that is to be found by kind; a bit stands for one class
    // and its subclasses only.
    void AddLookupKind(unsigned kind) { mLookupKinds |= kind; }

private:
    friend class GameObject;
    friend class Scene;
    friend class Engine;
    void RunAwake();
    void RunEnable();
    void RunDisable();

    GameObject* mGameObject = nullptr;
    bool mEnabled = true;
    bool mAwoken = false;
    bool mStarted = false;
    bool mEnabledCalled = false;  // OnEnable ran without a matching OnDisable
    bool mDestroyPending = false;
    bool mStartQueued = false;    // waiting in the engine's start queue
    unsigned mHooks = 0;          // ComponentHook bits of its class
    unsigned mLookupKinds = 0;
    std::uint64_t mSequence = 0;  // creation order, in which components start and update
    static constexpr std::size_t NO_SLOT = static_cast<std::size_t>(-1);
    std::size_t mHookSlots[3] = {NO_SLOT, NO_SLOT, NO_SLOT};  // places in the engine's hook lists
    Lifetime mLifetime;
};

}  // namespace platform
