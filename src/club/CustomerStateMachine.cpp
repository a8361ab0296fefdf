/*
 * Drives a visit as Idle, Walk, InteractionWithUnit, Walk and back to Idle. The states keep no
 * record of the visit themselves: they read Target, CanWalk, MoneyCollected and isInteractionDone
 * from the customer and ask the machine to switch. Walk is used in both directions, and
 * isInteractionDone selects where it leads.
 */
#include "club/CustomerStateMachine.h"

#include "club/Customer.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/scene/Transform.h"

CustomerStateMachine::CustomerStateMachine(Customer& customer) : mCustomer(customer) {
    // Current() uses the enum value as an index, so these slots must stay in the order of the
    // CustomerStates values.
    mStates[0] = std::make_unique<CustomerIdleState>(*this, customer);
    mStates[1] = std::make_unique<CustomerWalkState>(*this, customer);
    mStates[2] = std::make_unique<CustomerInteractWithUnitState>(*this, customer);
}

// Exit must run before mCurrentState changes, because Current() looks the state up through it.
// Enter runs last, so code it calls, such as Despawn, already sees the new state.
void CustomerStateMachine::SwitchState(CustomerStates state) {
    if (state == mCurrentState) return;
    mPrevState = mCurrentState;
    Current().Exit();
    mCurrentState = state;
    Current().Enter();
}

// --- Idle ----------------------------------------------------------------------------------------

void CustomerIdleState::Enter() {
    mIsExit = false;
    mCustomer.SetTrigger("Idle");
    // Back at the spawn point after a visit: the pool takes the customer back.
    if (mCustomer.isInteractionDone) mCustomer.Despawn();
}

void CustomerIdleState::Execute() {
    if (mIsExit) return;
    if (mCustomer.CanWalk && !mCustomer.isInteractionDone) mMachine.SwitchState(CustomerStates::Walk);
}

void CustomerIdleState::Exit() {
    mIsExit = true;
    mCustomer.ResetTrigger("Idle");
}

// --- Walk ----------------------------------------------------------------------------------------

void CustomerWalkState::Enter() {
    mIsExit = false;
    mCustomer.SetTrigger("Walk");
    mCustomer.Walk();
}

void CustomerWalkState::Execute() {
    if (mIsExit || !mCustomer.Target) return;
    const platform::Vector3 at = mCustomer.GetTransform().Position();
    const platform::Vector3 target = mCustomer.Target->Position();
    // Taking the customer's own height leaves only the floor distance. Offsets of 0.2 and 0.2 give
    // 0.08 and count as arrived; 0.3 and 0.2 give 0.13 and do not.
    mTargetPos = {target.x, at.y, target.z};
    const float dx = mTargetPos.x - at.x, dz = mTargetPos.z - at.z;
    if (dx * dx + dz * dz <= ARRIVAL_SQR_DISTANCE) Arrive();
}

void CustomerWalkState::Arrive() {
    mMachine.SwitchState(mCustomer.isInteractionDone ? CustomerStates::Idle
                                                     : CustomerStates::InteractionWithUnit);
}

void CustomerWalkState::Exit() {
    mIsExit = true;
    mCustomer.ResetTrigger("Walk");
    // Closes the gap the arrival distance allows, about 0.32 m at most on a normal arrival. It
    // runs before the next state's Enter, so the agent has not yet been disabled for sitting.
    if (mCustomer.Target) mCustomer.PlaceAt(mCustomer.Target->Position());
}

void CustomerWalkState::Interrupt() {
    if (mCustomer.Target) mCustomer.PlaceAt(mCustomer.Target->Position());
    Arrive();
}

// --- InteractionWithUnit -------------------------------------------------------------------------

void CustomerInteractWithUnitState::Enter() {
    mIsExit = false;
    mCustomer.InteractWithUnit();
    // Set on arrival rather than on leaving, so the following Walk already picks the spawn point
    // as its target.
    mCustomer.isInteractionDone = true;
}

void CustomerInteractWithUnitState::Execute() {
    if (mIsExit) return;
    if (mCustomer.MoneyCollected) mMachine.SwitchState(CustomerStates::Walk);
}

void CustomerInteractWithUnitState::Exit() {
    mIsExit = true;
    // The state does not track which pose was triggered, so it resets all four.
    for (const char* pose : {"BarStoolDrink", "DanceCheer", "HotTubSit", "CoachSit"})
        mCustomer.ResetTrigger(pose);
}
