#include "club/PoolManager.h"

#include <algorithm>

#include "club/AreaManager.h"
#include "club/Customer.h"
#include "core/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/util/DebugLog.h"

void PoolManager::Initialize(::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    if (gameManager.AreaManager)
        gameManager.AreaManager->SetCustomerSpawner(
            [this, life = Watch()](platform::Transform& seat, AreaTypes kind) -> UnitCustomer* {
                return life.expired() ? nullptr : SpawnCustomer(seat, kind);
            });
    // The club is still shown while the managers start: its floor is there to build from.
    RebuildNavigation();
}

Customer* PoolManager::Create() {
    if (CustomerPrefabs.empty()) {
        if (!mNoTemplateLogged) platform::DebugLog::Log("PoolManager: no customer template; nobody comes");
        mNoTemplateLogged = true;
        return nullptr;
    }
    mRandValue = GetEngine().Rng().Range(0, static_cast<int>(CustomerPrefabs.size()));
    const platform::Vector3 at = SpawnPoint ? SpawnPoint->Position() : GetTransform().Position();
    const platform::Quaternion turn = SpawnPoint ? SpawnPoint->Rotation() : platform::Quaternion::Identity();
    platform::GameObject* object =
        GetScene().Instantiate(CustomerPrefabs[static_cast<std::size_t>(mRandValue)], at, turn, Parent);
    Customer* customer = object ? object->GetComponent<Customer>() : nullptr;
    if (!customer) {
        platform::DebugLog::Log("PoolManager: the customer template \"" +
                                CustomerPrefabs[static_cast<std::size_t>(mRandValue)] + "\" has no customer");
        return nullptr;
    }
    customer->SetPool(this);
    if (::GameManager* gameManager = GetGameManager()) customer->Initialize(*gameManager);
    mAll.push_back(customer);
    return customer;
}

Customer* PoolManager::SpawnCustomer(platform::Transform& seat, AreaTypes kind) {
    Customer* customer = nullptr;
    if (static_cast<int>(Customers.size()) < mQueueLength) {
        customer = Create();
    } else {
        customer = Customers.front();
        Customers.pop_front();
        // Comes in at the spawn point again, where it was switched off.
        customer->GetGameObject().SetActive(true);
    }
    if (!customer) return nullptr;
    customer->Activate(seat, kind);
    ActivatedCustomers.push_back(customer);
    return customer;
}

void PoolManager::DespawnCustomer(Customer& customer) {
    auto it = std::find(ActivatedCustomers.begin(), ActivatedCustomers.end(), &customer);
    if (it != ActivatedCustomers.end()) ActivatedCustomers.erase(it);
    customer.Deactivate();
    customer.GetGameObject().SetActive(false);
    // Never queued twice: a customer switched off again while queued keeps its place.
    if (std::find(Customers.begin(), Customers.end(), &customer) == Customers.end())
        Customers.push_back(&customer);
}

void PoolManager::InterruptCustomers() {
    // From the last to the first: an interrupted customer may leave the list.
    for (std::size_t i = ActivatedCustomers.size(); i-- > 0;)
        if (i < ActivatedCustomers.size()) ActivatedCustomers[i]->Interrupt();
}

void PoolManager::RebuildNavigation() {
    mNeedsBuild = true;
    Update();
}

void PoolManager::Update() {
    // A hidden club has no solid floor to build from: wait until it is shown.
    if (!mNeedsBuild || !Surface || !Surface->IsActiveAndEnabled()) return;
    mNeedsBuild = false;
    Surface->Rebuild();
}

int PoolManager::CountInState(CustomerStates state) const {
    int count = 0;
    for (const Customer* customer : ActivatedCustomers) count += customer->State() == state ? 1 : 0;
    return count;
}
