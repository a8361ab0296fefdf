#pragma once
// Creates and recycles the club's customers. A customer sent out to a seat is a new object while
// fewer than 25 customers wait switched off in the queue; from 25 queued on, the one that waited
// longest is reused. Customers are never destroyed.
//
// Set-up (start-up step 12): the game scene's builder sets CustomerPrefabs (template names, at
// least one), SpawnPoint (where customers come in and leave), Parent (the object they live under)
// and Surface (the floor's navigation surface); Initialize installs the area manager's spawner when
// the area manager is set. Lifetime: the game scene's. Main loop only.
#include <deque>
#include <string>
#include <vector>

#include "core/CustomBehaviour.h"
#include "core/Enums.h"

namespace platform {
class NavMeshSurface;
class Transform;
}  // namespace platform

class Customer;

class PoolManager : public CustomBehaviour {
public:
    std::vector<std::string> CustomerPrefabs;
    std::deque<Customer*> Customers;
    int mQueueLength = 25;
    static inline int mRandValue = 0;
    std::vector<Customer*> ActivatedCustomers;

    platform::Transform* SpawnPoint = nullptr;
    platform::Transform* Parent = nullptr;
    platform::NavMeshSurface* Surface = nullptr;

    void Initialize(::GameManager& gameManager) override;
    // A customer walking to the seat, or nullptr (logged) when none can be made.
    Customer* SpawnCustomer(platform::Transform& seat, AreaTypes kind);
    void DespawnCustomer(Customer& customer);
    void InterruptCustomers();
    // Builds the walking surface again where the floor now stands.
    void RebuildNavigation();
    // Builds the surface once the club is shown, when a rebuild was asked for while it was hidden.
    void Update() override;

    // Every customer ever made, in creation order.
    const std::vector<Customer*>& AllCustomers() const { return mAll; }
    int CountInState(CustomerStates state) const;

private:
    Customer* Create();

    std::vector<Customer*> mAll;
    bool mNoTemplateLogged = false;
    bool mNeedsBuild = true;
};
