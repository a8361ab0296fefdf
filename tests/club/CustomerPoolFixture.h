#pragma once
// The club fixture with a customer pool: a solid floor with its navigation surface, the game's
// customer templates, the spawn point at (0, 0, -4) and the level manager's customer textures.
#include <memory>

#include "club/ClubFixture.h"
#include "club/Customer.h"
#include "club/PoolManager.h"
#include "content/ClubCustomerBuilder.h"
#include "levels/LevelManager.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextureFactory.h"

class CustomerPoolFixture : public ClubFixture {
public:
    CustomerPoolFixture() {
        ClubCustomerBuilder::RegisterTemplates(game.engine.MainScene());
        platform::GameObject& floor = game.engine.MainScene().CreateObject("Floor");
        platform::GameObject& slab = game.engine.MainScene().CreateObject("Slab", &floor.GetTransform());
        slab.GetTransform().SetLocalPosition({0, -0.2f, 0});
        slab.AddComponent<platform::BoxCollider>().SetSize({20, 0.4f, 20});
        pool = &Child("PoolManager").AddComponent<PoolManager>();
        pool->CustomerPrefabs = {ClubCustomerBuilder::MAN, ClubCustomerBuilder::WOMAN};
        pool->Parent = &floor.GetTransform();
        pool->Surface = &floor.AddComponent<platform::NavMeshSurface>();
        spawn = &Child("Spawn", &floor.GetTransform()).GetTransform();
        spawn->SetPosition({0, 0, -4});
        pool->SpawnPoint = spawn;
        game.gameManager->PoolManager = pool;
        levels = &game.engine.MainScene().CreateObject("Levels").AddComponent<LevelManager>();
        using platform::TextureFactory;
        levels->CustomerDefaultTextures = {TextureFactory::Solid(platform::Color{0, 0, 1, 1}),
                                           TextureFactory::Solid(platform::Color{1, 0, 0, 1})};
        levels->CustomerHotTubTextures = {TextureFactory::Solid(platform::Color{0, 1, 1, 1}),
                                          TextureFactory::Solid(platform::Color{1, 1, 0, 1})};
    }

    void StartPool() {
        Start();
        // The level manager is only a texture list here: it joins after the start-up.
        game.gameManager->LevelManager = levels;
        pool->RebuildNavigation();
    }

    platform::Transform& Seat(const platform::Vector3& at) {
        platform::Transform& seat = Child("Seat").GetTransform();
        seat.SetPosition(at);
        return seat;
    }

    // Sent out and seated at once (the walk interrupted).
    Customer& Seated(platform::Transform& seat, AreaTypes kind = AreaTypes::Dance) {
        Customer& customer = *pool->SpawnCustomer(seat, kind);
        customer.Update();  // Idle -> Walk
        customer.Interrupt();
        return customer;
    }

    // Seated, paid and walking out.
    Customer& WalkingOut(platform::Transform& seat, AreaTypes kind = AreaTypes::Dance) {
        Customer& customer = Seated(seat, kind);
        customer.IsMoneyCollected();
        customer.Update();  // InteractionWithUnit -> Walk
        return customer;
    }

    static std::shared_ptr<platform::Texture> Look(Customer& customer) {
        return customer.BodyRenderer->GetMaterial().BaseMap();
    }

    PoolManager* pool = nullptr;
    platform::Transform* spawn = nullptr;
    LevelManager* levels = nullptr;
};
