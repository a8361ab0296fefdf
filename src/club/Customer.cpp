/*
 * Carries out the steps of a visit and keeps its flags, while the state machine decides when each
 * step happens. Activate stores a seat and permits walking; the machine, driven from Update, then
 * calls Walk, InteractWithUnit, Walk again and finally Despawn. Both trips share Walk, and
 * isInteractionDone, set once the customer has taken its pose, tells the way out from the way in.
 */
#include "club/Customer.h"

#include "club/PoolManager.h"
#include "core/GameManager.h"
#include "levels/LevelManager.h"
#include "platform/animation/Animator.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/util/DebugLog.h"

void Customer::Initialize(::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    CustomerStateMachine = std::make_unique<::CustomerStateMachine>(*this);
    CustomerStateMachine->SwitchState(CustomerStates::Idle);
    // A failure here needs no handling: mDressed then stays false and Update tries again.
    SetLook(false);
}

void Customer::Activate(platform::Transform& seat, AreaTypes kind) {
    SetTarget(&seat);
    mAreaTypeToGo = kind;
    CanWalk = true;
    platform::DebugLog::Log("Activate");
}

// Has to run between two visits, because Activate resets none of these flags. A leftover
// isInteractionDone would keep the idle state from starting the next walk, and a leftover
// MoneyCollected would send the customer away as soon as it sat down.
void Customer::Deactivate() {
    SetTarget(nullptr);
    isInteractionDone = false;
    CanWalk = false;
    MoneyCollected = false;
}

void Customer::Walk() {
    if (NavMeshAgent) NavMeshAgent->SetEnabled(true);
    if (isInteractionDone) {
        // The way out: back to the spawn point, dressed again after the hot tub.
        SetTarget(mPool ? mPool->SpawnPoint : nullptr);
        if (mAreaTypeToGo == AreaTypes::HotTub) SetLook(false);
    }
    // Target is read after the block above may have replaced it, so the return trip heads for the
    // spawn point. Without a pool Target is null, no destination is set and the walk state waits
    // without arriving.
    if (NavMeshAgent && Target) NavMeshAgent->SetDestination(Target->Position());
}

void Customer::InteractWithUnit() {
    if (NavMeshAgent) NavMeshAgent->SetEnabled(false);
    // Only the rotation is copied, since leaving the walk state has already put the customer at
    // the seat.
    if (Target) GetTransform().SetEulerAngles(Target->EulerAngles());
    switch (mAreaTypeToGo) {
        case AreaTypes::Dance:
            SetTrigger("DanceCheer");
            break;
        case AreaTypes::Stage:
            SetTrigger("CoachSit");
            break;
        case AreaTypes::Bar:
            SetTrigger("BarStoolDrink");
            break;
        case AreaTypes::HotTub:
            SetTrigger("HotTubSit");
            SetLook(true);
            break;
        default:
            break;
    }
}

void Customer::Interrupt() {
    if (CustomerStateMachine) CustomerStateMachine->Interrupt();
}

void Customer::Despawn() {
    if (mPool) mPool->DespawnCustomer(*this);
}

void Customer::PlaceAt(const platform::Vector3& worldPosition) {
    // An enabled agent is warped (it keeps walking from there); a seated one is simply moved.
    if (NavMeshAgent && NavMeshAgent->Enabled() && NavMeshAgent->Warp(worldPosition)) return;
    GetTransform().SetPosition(worldPosition);
}

void Customer::SetTrigger(const std::string& trigger) {
    // Recorded even when there is no animator; ResetTrigger does not clear it.
    mPose = trigger;
    if (platform::Animator* animator = GetAnimatorInChildren()) animator->SetTrigger(trigger);
}

void Customer::ResetTrigger(const std::string& trigger) {
    if (platform::Animator* animator = GetAnimatorInChildren()) animator->ResetTrigger(trigger);
}

bool Customer::SetLook(bool hotTub) {
    ::GameManager* gameManager = GetGameManager();
    if (!BodyRenderer || !gameManager || !gameManager->LevelManager) return false;
    const LevelManager& levels = *gameManager->LevelManager;
    BodyRenderer->GetMaterial().SetTexture(BASE_MAP, hotTub ? levels.GetCustomerHotTubTexture(CustomerType)
                                                            : levels.GetCustomerDefaultTexture(CustomerType));
    mDressed = true;
    return true;
}

CustomerStates Customer::State() const {
    return CustomerStateMachine ? CustomerStateMachine->CurrentState() : CustomerStates::Idle;
}

void Customer::Update() {
    // The late first look follows the current state, so a customer already sitting in the hot tub
    // gets the hot-tub texture straight away.
    if (!mDressed)
        SetLook(State() == CustomerStates::InteractionWithUnit && mAreaTypeToGo == AreaTypes::HotTub);
    if (CustomerStateMachine) CustomerStateMachine->Execute();
}
