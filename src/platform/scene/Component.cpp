/*
 * Guards a component's life-cycle callbacks and forwards its routines and delayed calls to the
 * engine's scheduler. Flags make Awake run at most once and before OnEnable, and let OnDisable run
 * only after a matching OnEnable; the first enabling also queues the start. Scheduled work is tied
 * to the component through Watch(), which the scheduler uses to drop it once the component is
 * gone.
 */
#include "platform/scene/Component.h"

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/util/DebugLog.h"

namespace platform {

Component::~Component() = default;

Transform& Component::GetTransform() const { return mGameObject->GetTransform(); }
Scene& Component::GetScene() const { return mGameObject->GetScene(); }
Engine& Component::GetEngine() const { return mGameObject->GetEngine(); }

bool Component::IsActiveAndEnabled() const {
    return mEnabled && !mDestroyPending && mGameObject && mGameObject->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (mEnabled == enabled) return;
    mEnabled = enabled;
    // Too early or inactive: only the flag is kept, and RunEnable checks it when it is called
    // later.
    if (!mGameObject || !mGameObject->ActiveInHierarchy() || !mAwoken) return;
    if (enabled)
        RunEnable();
    else
        RunDisable();
}

void Component::RunAwake() {
    if (mAwoken || mDestroyPending) return;
    mAwoken = true;
    Awake();
}

void Component::RunEnable() {
    if (!mAwoken || mEnabledCalled || !mEnabled || mDestroyPending) return;
    // Set before the callback, so an OnEnable that disables its own component still gets its
    // OnDisable.
    mEnabledCalled = true;
    OnEnable();
    // Ready to start from now on: the start phase looks only at components queued this way.
    if (!mStarted && !mStartQueued) GetEngine().QueueStart(*this);
}

void Component::RunDisable() {
    if (!mEnabledCalled) return;
    mEnabledCalled = false;
    OnDisable();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Tests the object only, so a disabled component on an active object can still start routines.
    if (!mGameObject->ActiveInHierarchy()) {
        DebugLog::Log("Routine not started on '" + mGameObject->Name() + "': its object is inactive");
        return {};  // the routine object is dropped unrun
    }
    return GetEngine().Routines().Start(Watch(), std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) { GetEngine().Routines().Stop(handle); }

void Component::StopAllRoutines() { GetEngine().Routines().StopAll(Watch()); }

void Component::Invoke(const std::string& name, float seconds, std::function<void()> call) {
    GetEngine().Routines().Invoke(Watch(), name, seconds, false, std::move(call));
}

void Component::InvokeRealtime(const std::string& name, float seconds, std::function<void()> call) {
    GetEngine().Routines().Invoke(Watch(), name, seconds, true, std::move(call));
}

void Component::CancelInvoke(const std::string& name) { GetEngine().Routines().CancelInvoke(Watch(), &name); }

// A null name matches every pending call of this component.
void Component::CancelInvoke() { GetEngine().Routines().CancelInvoke(Watch(), nullptr); }

bool Component::IsInvoking(const std::string& name) const {
    return GetEngine().Routines().IsInvoking(Watch(), name);
}

}  // namespace platform
