// bench-links: platform_physics
// Physics and navigation costs of the game's two busiest situations:
//   BM_RagdollFixedStep  one fixed step (engine frame of 0.02 s) of the running doll: 15 rigid
//                        bodies held by character joints, carried forward at 12 units per second
//                        by its root over a track of 200 thin trigger volumes
//   BM_AgentsFrame       one 1/60 s frame of the club with 25 customers walking on its surface
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/engine/Engine.h"

using namespace platform;

namespace {

constexpr int TRIGGER_COUNT = 200;
constexpr float TRIGGER_SPACING = 0.5f;
constexpr float RUN_SPEED = 12.0f;

// Counts the body parts that went through it.
class Gate : public Component {
public:
    void OnTriggerEnter(Collider& other) override {
        if (other.GetGameObject().CompareTag("BodyPart")) ++Entered;
    }
    int Entered = 0;
};

// Runs the doll's root forward; back to the start at the end of the track (a teleport).
class Runner : public Component {
public:
    void Update() override {
        Transform& t = GetTransform();
        t.Translate({0, 0, RUN_SPEED * GetEngine().GetTime().DeltaTime()}, Space::World);
        if (t.Position().z > TRIGGER_COUNT * TRIGGER_SPACING + 2.0f) t.SetPosition({0, 0, -2.0f});
    }
};

struct Bone {
    const char* name;
    int parent;  // index of the bone it hangs from, -1 for the pelvis
    Vector3 position;
    Vector3 size;
};

// Fifteen bones: pelvis, belly, chest, neck, head, both arms (upper, fore) and legs (thigh, shin, foot).
constexpr std::array<Bone, 15> BONES{{
    {"pelvis", -1, {0, 1.0f, 0}, {0.35f, 0.2f, 0.2f}},
    {"belly", 0, {0, 1.2f, 0}, {0.3f, 0.2f, 0.18f}},
    {"chest", 1, {0, 1.42f, 0}, {0.36f, 0.24f, 0.2f}},
    {"neck", 2, {0, 1.6f, 0}, {0.1f, 0.1f, 0.1f}},
    {"head", 3, {0, 1.75f, 0}, {0.2f, 0.22f, 0.2f}},
    {"upperArmL", 2, {-0.3f, 1.45f, 0}, {0.25f, 0.08f, 0.08f}},
    {"foreArmL", 5, {-0.55f, 1.45f, 0}, {0.25f, 0.07f, 0.07f}},
    {"upperArmR", 2, {0.3f, 1.45f, 0}, {0.25f, 0.08f, 0.08f}},
    {"foreArmR", 7, {0.55f, 1.45f, 0}, {0.25f, 0.07f, 0.07f}},
    {"thighL", 0, {-0.1f, 0.7f, 0}, {0.12f, 0.4f, 0.12f}},
    {"shinL", 9, {-0.1f, 0.3f, 0}, {0.1f, 0.4f, 0.1f}},
    {"footL", 10, {-0.1f, 0.05f, 0.05f}, {0.1f, 0.06f, 0.2f}},
    {"thighR", 0, {0.1f, 0.7f, 0}, {0.12f, 0.4f, 0.12f}},
    {"shinR", 12, {0.1f, 0.3f, 0}, {0.1f, 0.4f, 0.1f}},
    {"footR", 13, {0.1f, 0.05f, 0.05f}, {0.1f, 0.06f, 0.2f}},
}};

void BuildTrack(Scene& scene) {
    GameObject& ground = scene.CreateObject("ground");
    ground.GetTransform().SetPosition({0, -0.5f, TRIGGER_COUNT * TRIGGER_SPACING * 0.5f});
    ground.AddComponent<BoxCollider>().SetSize({6, 1, TRIGGER_COUNT * TRIGGER_SPACING + 10});
    for (int i = 0; i < TRIGGER_COUNT; ++i) {
        GameObject& gate = scene.CreateObject("gate" + std::to_string(i));
        gate.GetTransform().SetPosition({0, 1, 1.0f + i * TRIGGER_SPACING});
        auto& box = gate.AddComponent<BoxCollider>();
        box.SetSize({2, 2, 0.2f});
        box.SetIsTrigger(true);
        gate.AddComponent<Gate>();
    }
}

void BuildDoll(Scene& scene) {
    GameObject& root = scene.CreateObject("doll");
    root.AddComponent<Runner>();
    std::vector<Rigidbody*> bodies;
    for (const Bone& bone : BONES) {
        GameObject& rig = scene.CreateObject(bone.name, &root.GetTransform());
        rig.SetTag("BodyPart");
        rig.GetTransform().SetLocalPosition(bone.position);
        rig.AddComponent<BoxCollider>().SetSize(bone.size);
        auto& body = rig.AddComponent<Rigidbody>();
        body.SetMass(bone.size.x * bone.size.y * bone.size.z * 1000.0f);
        bodies.push_back(&body);
        if (bone.parent < 0) continue;
        auto& joint = rig.AddComponent<CharacterJoint>();
        joint.SetConnectedBody(bodies[bone.parent]);
        const Vector3 towardsParent = BONES[bone.parent].position - bone.position;
        joint.SetAnchor(towardsParent * 0.5f);
        joint.SetAxis(towardsParent);
        joint.SetSecondaryAxis(std::abs(towardsParent.y) > 0.5f * towardsParent.Magnitude()
                                   ? Vector3{1, 0, 0}
                                   : Vector3{0, 1, 0});
        joint.SetTwistLimits(-20, 20);
        joint.SetSwingLimits(30, 30);
    }
}

void BM_RagdollFixedStep(benchmark::State& state) {
    Engine engine;
    Scene& scene = engine.MainScene();
    BuildTrack(scene);
    BuildDoll(scene);
    for (int i = 0; i < 50; ++i) engine.Frame(0.02);  // settle onto the track
    for (auto _ : state) engine.Frame(0.02);          // exactly one fixed step each
    int entered = 0;
    for (Gate* gate : scene.FindObjectsOfType<Gate>()) entered += gate->Entered;
    state.counters["enters_per_step"] =
        benchmark::Counter(entered / static_cast<double>(state.iterations() + 50));
}
BENCHMARK(BM_RagdollFixedStep);

// Sends its customer to the next seat each time it arrives.
class Wanderer : public Component {
public:
    explicit Wanderer(int seed) : mNext(seed) {}
    void Update() override {
        auto* agent = GetGameObject().GetComponent<NavMeshAgent>();
        if (agent->HasPath()) return;
        static constexpr std::array<Vector3, 6> SEATS{
            {{-12, 0, -12}, {12, 0, -12}, {12, 0, 12}, {-12, 0, 12}, {0, 0, 13}, {0, 0, -13}}};
        agent->SetDestination(SEATS[mNext++ % SEATS.size()]);
    }

private:
    std::size_t mNext;
};

void BM_AgentsFrame(benchmark::State& state) {
    Engine engine;
    Scene& scene = engine.MainScene();
    GameObject& club = scene.CreateObject("club");
    auto& surface = club.AddComponent<NavMeshSurface>();
    auto box = [&](const Vector3& at, const Vector3& size) {
        GameObject& o = scene.CreateObject("block", &club.GetTransform());
        o.GetTransform().SetLocalPosition(at);
        o.AddComponent<BoxCollider>().SetSize(size);
    };
    box({0, -0.1f, 0}, {30, 0.2f, 30});
    for (int i = 0; i < 4; ++i) box({-9.0f + 6.0f * i, 1, (i % 2 ? 4.0f : -4.0f)}, {3, 2, 3});  // units
    box({0, 1, 0}, {8, 2, 0.5f});                                                               // the bar
    surface.Rebuild();
    for (int i = 0; i < 25; ++i) {
        GameObject& customer = scene.CreateObject("customer" + std::to_string(i));
        customer.GetTransform().SetPosition({-12.0f + i, 0, -13});
        auto& agent = customer.AddComponent<NavMeshAgent>();
        agent.Speed = 3.0f;
        customer.AddComponent<Wanderer>(i);
    }
    engine.StepFrames(5);
    for (auto _ : state) engine.Frame(1.0 / 60.0);
    int walking = 0;
    for (NavMeshAgent* agent : scene.FindObjectsOfType<NavMeshAgent>())
        walking += agent->Velocity().SqrMagnitude() > 0;
    state.counters["walking_at_end"] = walking;
}
BENCHMARK(BM_AgentsFrame);

}  // namespace

BENCHMARK_MAIN();
