#pragma once
// A customer's small state machine and its three states (Idle, Walk, InteractionWithUnit), kept
// together because the states only exist for the machine. The current state starts as Idle without
// its Enter being run; SwitchState to the current state does nothing. A state that has been left
// (mIsExit) does nothing in Execute until it is entered again. Owned by its Customer. Main loop only.
#include <array>
#include <memory>

#include "core/Enums.h"
#include "platform/math/Vector3.h"

class Customer;
class CustomerStateMachine;

class ICustomerState {
public:
    ICustomerState(CustomerStateMachine& machine, Customer& customer)
        : mMachine(machine), mCustomer(customer) {}
    virtual ~ICustomerState() = default;
    virtual void Enter() = 0;
    virtual void Execute() = 0;
    virtual void Exit() = 0;
    virtual void Interrupt() = 0;

protected:
    CustomerStateMachine& mMachine;
    Customer& mCustomer;
    bool mIsExit = false;
};

class CustomerIdleState final : public ICustomerState {
public:
    using ICustomerState::ICustomerState;
    void Enter() override;
    void Execute() override;
    void Exit() override;
    void Interrupt() override {}
};

class CustomerWalkState final : public ICustomerState {
public:
    // Squared distance (height ignored) at which the customer has arrived.
    static constexpr float ARRIVAL_SQR_DISTANCE = 0.1f;
    using ICustomerState::ICustomerState;
    void Enter() override;
    void Execute() override;
    void Exit() override;
    void Interrupt() override;

private:
    void Arrive();
    platform::Vector3 mTargetPos{};
};

class CustomerInteractWithUnitState final : public ICustomerState {
public:
    using ICustomerState::ICustomerState;
    void Enter() override;
    void Execute() override;
    void Exit() override;
    void Interrupt() override {}
};

class CustomerStateMachine {
public:
    explicit CustomerStateMachine(Customer& customer);
    void SwitchState(CustomerStates state);
    void Execute() { Current().Execute(); }
    void Interrupt() { Current().Interrupt(); }
    void Enter() { Current().Enter(); }
    void Exit() { Current().Exit(); }
    CustomerStates CurrentState() const { return mCurrentState; }
    CustomerStates PreviousState() const { return mPrevState; }

private:
    ICustomerState& Current() { return *mStates[static_cast<int>(mCurrentState)]; }

    Customer& mCustomer;
    CustomerStates mCurrentState = CustomerStates::Idle;
    CustomerStates mPrevState = CustomerStates::Idle;
    std::array<std::unique_ptr<ICustomerState>, 3> mStates;
};
