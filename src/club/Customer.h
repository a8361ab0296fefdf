#pragma once
// A visitor of the club. Sent out by the pool manager to a unit's seat, it walks there over the
// club floor's navigation surface, takes the pose of the unit's kind (a hot-tub visitor wears its
// swimwear texture), waits until the unit's money has been picked up, walks back to the spawn
// point and asks the pool to switch it off.
//
// Set-up: the pool creates it from a template that sets CustomerType, NavMeshAgent and BodyRenderer
// (the renderer whose "_BaseMap" shows the clothes), then calls Initialize. Never destroyed: the
// pool recycles it. The unit reaches it through UnitCustomer: IsMoneyCollected() sets the flag the
// seated customer waits for. Main loop only.
#include <memory>
#include <string>

#include "club/CustomerStateMachine.h"
#include "club/UnitCustomer.h"
#include "core/CustomBehaviour.h"
#include "core/Enums.h"

namespace platform {
class NavMeshAgent;
class Renderer;
class Transform;
}  // namespace platform

class PoolManager;

class Customer : public CustomBehaviour, public UnitCustomer {
public:
    static constexpr const char* BASE_MAP = "_BaseMap";

    ::CustomerType CustomerType = ::CustomerType::Man;
    platform::Transform* Target = nullptr;
    platform::NavMeshAgent* NavMeshAgent = nullptr;
    bool CanWalk = false;
    bool MoneyCollected = false;  // the unit's money has been picked up: the customer may leave
    bool isInteractionDone = false;
    std::unique_ptr<::CustomerStateMachine> CustomerStateMachine;
    // The renderer that shows the clothes texture (the model's body).
    platform::Renderer* BodyRenderer = nullptr;

    void Initialize(::GameManager& gameManager) override;
    // The pool that made it (switches it off after its visit).
    void SetPool(PoolManager* pool) { mPool = pool; }
    void Activate(platform::Transform& seat, AreaTypes kind);
    void Deactivate();
    void SetTarget(platform::Transform* target) { Target = target; }
    void Walk();
    void InteractWithUnit();
    void Interrupt();
    // The visit is over: the pool switches it off and queues it.
    void Despawn();

    // --- UnitCustomer
    void IsMoneyCollected() override { MoneyCollected = true; }
    void PlaceAt(const platform::Vector3& worldPosition) override;

    // --- animation, state and look
    void SetTrigger(const std::string& trigger);
    void ResetTrigger(const std::string& trigger);
    // False while the look-up lists cannot be reached yet (the look is tried again each frame).
    bool SetLook(bool hotTub);
    AreaTypes AreaTypeToGo() const { return mAreaTypeToGo; }
    CustomerStates State() const;
    // The animation trigger set last (the pose or walk the model shows).
    const std::string& Pose() const { return mPose; }
    void Update() override;

private:
    PoolManager* mPool = nullptr;
    AreaTypes mAreaTypeToGo = AreaTypes::Dance;
    std::string mPose;
    bool mDressed = false;  // the template's clothes were replaced by the CustomerType look
};
