#pragma once
// A piece of the engine that takes part in the frame (physics, navigation, input, rendering).
// Systems are registered with Engine::AddSystem and called in registration order within each
// phase. The engine does not own them; remove a system before destroying it.
namespace platform {

class Engine;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Queued input is turned into events for the frame.
    virtual void OnInput(Engine&) {}
    // One fixed step (physics simulation and trigger events), after FixedUpdate and fixed tweens.
    virtual void OnFixedStep(Engine&, float /*fixedDeltaTime*/) {}
    // After every component's Update (navigation agents move here).
    virtual void OnAfterUpdate(Engine&) {}
    // After LateUpdate: draw the frame.
    virtual void OnRender(Engine&) {}
    // A scene object is about to be freed; drop any pointer to it.
    virtual void OnObjectDestroyed(Engine&, class GameObject&) {}
};

}  // namespace platform
