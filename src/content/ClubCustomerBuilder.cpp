/*
 * Registers the two visitor templates and sets up the pool that uses them. Build registers the
 * templates first, then creates the pool under the game manager and gives it the template names,
 * the spawn point, the parent and the walking surface. BuildPerson makes a whole visitor from
 * simple shapes each time a template is used, and links the Customer, its agent and the limb swing
 * to each other.
 */
#include "content/ClubCustomerBuilder.h"

#include "club/Customer.h"
#include "club/PoolManager.h"
#include "content/ClubCustomerSwing.h"
#include "content/ClubShapes.h"
#include "core/GameManager.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"

using platform::Color;
using platform::GameObject;
using platform::MeshFactory;
using platform::Transform;
using platform::Vector3;

namespace {

using Shapes = ClubShapes;

constexpr Color SKIN{0.93f, 0.74f, 0.60f, 1};
constexpr Color TROUSERS{0.18f, 0.18f, 0.24f, 1};

// A limb hanging from a pivot, so that turning the pivot swings it.
Transform& Limb(Transform& model, const char* name, const Vector3& pivot, float radius, float length,
                const Color& colour) {
    // The part hangs half its length below the joint, so its upper end meets the pivot. A leg with
    // its pivot at 0.8 and length 0.78 has its centre at 0.41.
    GameObject& joint = Shapes::Empty(model, name, pivot);
    Shapes::Shape(joint.GetTransform(), "Part", MeshFactory::Capsule(radius, length), colour,
                  {0, -length / 2, 0});
    return joint.GetTransform();
}

void BuildPerson(GameObject& root, CustomerType type) {
    const bool woman = type == CustomerType::Woman;
    const Color hair = woman ? Color{0.45f, 0.22f, 0.10f, 1} : Color{0.12f, 0.10f, 0.08f, 1};
    Customer& customer = root.AddComponent<Customer>();
    customer.CustomerType = type;
    auto& agent = root.AddComponent<platform::NavMeshAgent>();
    agent.Speed = ClubCustomerBuilder::WALK_SPEED;
    agent.AngularSpeed = 540.0f;
    // Visitors pass each other in the club's aisles instead of walking through each other.
    agent.Avoidance = true;
    agent.Radius = ClubCustomerBuilder::BODY_RADIUS;
    customer.NavMeshAgent = &agent;

    // The agent sits on the root and the visible body on this child, so the limbs can be animated
    // without disturbing the walking.
    GameObject& model = Shapes::Empty(root.GetTransform(), "Model");
    model.AddComponent<platform::Animator>();
    Transform& m = model.GetTransform();
    GameObject& torso =
        Shapes::Shape(m, "Torso", MeshFactory::Capsule(0.26f, 0.85f), Color::White(), {0, 1.2f, 0});
    customer.BodyRenderer = torso.GetComponent<platform::MeshRenderer>();
    Shapes::Shape(m, "Head", MeshFactory::Sphere(0.2f), SKIN, {0, 1.78f, 0});
    // Slightly larger than the head, raised by 0.06 and set back by 0.04, so it covers the crown
    // and leaves the face free. Squashed to 0.75, its top is at 1.84 + 0.1575 = 1.9975, just above
    // the head's 1.98.
    Shapes::Shape(m, "Hair", MeshFactory::Sphere(0.21f), hair, {0, 1.84f, -0.04f})
        .GetTransform()
        .SetLocalScale({1.0f, 0.75f, 1.0f});
    if (woman) Shapes::Shape(m, "Bun", MeshFactory::Sphere(0.11f), hair, {0, 1.92f, -0.2f});
    auto& swing = model.AddComponent<ClubCustomerSwing>();
    swing.Agent = &agent;
    swing.Visitor = &customer;
    // Both lists are filled side by side, so the same index in Legs and Arms means the same side
    // of the body, -x first.
    for (float side : {-1.0f, 1.0f}) {
        swing.Legs.push_back(&Limb(m, "Leg", {side * 0.12f, 0.8f, 0}, 0.1f, 0.78f, woman ? SKIN : TROUSERS));
        swing.Arms.push_back(&Limb(m, "Arm", {side * 0.34f, 1.45f, 0}, 0.08f, 0.62f, SKIN));
    }
}

}  // namespace

void ClubCustomerBuilder::RegisterTemplates(platform::Scene& scene) {
    scene.GetEngine().Templates().Register(MAN,
                                           [](GameObject& root) { BuildPerson(root, CustomerType::Man); });
    scene.GetEngine().Templates().Register(WOMAN,
                                           [](GameObject& root) { BuildPerson(root, CustomerType::Woman); });
}

PoolManager& ClubCustomerBuilder::Build(platform::Scene& scene, GameManager& gameManager, Transform& club,
                                        const Vector3& entrance) {
    RegisterTemplates(scene);
    PoolManager& pool =
        scene.CreateObject("PoolManager", &gameManager.GetTransform()).AddComponent<PoolManager>();
    // These are template names, not objects, so they must match the names registered above.
    pool.CustomerPrefabs = {MAN, WOMAN};
    // The spawn point is a child of the club and moves with it if the club is carried elsewhere.
    pool.SpawnPoint = &Shapes::Empty(club, SPAWN, entrance).GetTransform();
    pool.Parent = &club;
    pool.Surface = &club.GetGameObject().AddComponent<platform::NavMeshSurface>();
    gameManager.PoolManager = &pool;
    return pool;
}
