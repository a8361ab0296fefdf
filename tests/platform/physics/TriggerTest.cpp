#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "PhysicsTestSupport.h"
#include "platform/physics/CharacterController.h"
#include "platform/tween/TransformTween.h"
#include "platform/tween/TweenHandle.h"

using namespace platform;
using namespace platform::testing;

namespace {

using Log = std::vector<std::string>;

// Moves its object along +z by a fixed amount every fixed step, as a fixed-step slide would.
class FixedStepMover : public Component {
public:
    explicit FixedStepMover(float perStep) : mPerStep(perStep) {}
    void FixedUpdate() override { GetTransform().Translate({0, 0, mPerStep}, Space::World); }

private:
    float mPerStep;
};

// Moves its object along +z at a speed every frame, as the doll's root runs.
class FrameMover : public Component {
public:
    explicit FrameMover(float speed) : mSpeed(speed) {}
    void Update() override {
        GetTransform().Translate({0, 0, mSpeed * GetEngine().GetTime().DeltaTime()}, Space::World);
    }

private:
    float mSpeed;
};

// Walks a character controller along +z every frame.
class ControllerWalker : public Component {
public:
    explicit ControllerWalker(float speed) : mSpeed(speed) {}
    void Update() override {
        GetGameObject().GetComponent<CharacterController>()->Move(
            {0, 0, mSpeed * GetEngine().GetTime().DeltaTime()});
    }

private:
    float mSpeed;
};

// Remembers the z of its object at every fixed step (where the physics sees it).
class StepProbe : public Component {
public:
    void FixedUpdate() override { Samples.push_back(GetTransform().Position().z); }
    std::vector<float> Samples;
};

class TriggerTest : public ::testing::Test {
protected:
    Log log;
    Engine engine;
    Scene& scene = engine.MainScene();

    // A trigger box across the z axis at z = 5, tagged "Door", recording its events.
    GameObject& MakeDoor(float depth = 1.0f) {
        GameObject& door = MakeBox(scene, "door", {0, 0, 5}, {2, 2, depth}, true);
        door.SetTag("Door");
        door.AddComponent<TriggerRecorder>(log);
        return door;
    }
    // A body part: a small box with a rigid body, tagged "BodyPart", recording its events.
    GameObject& MakeRig(const Vector3& position, bool kinematic, float size = 0.2f) {
        GameObject& rig = MakeBox(scene, "rig", position, {size, size, size});
        rig.SetTag("BodyPart");
        auto& body = rig.AddComponent<Rigidbody>();
        body.SetIsKinematic(kinematic);
        body.SetUseGravity(false);
        rig.AddComponent<TriggerRecorder>(log);
        return rig;
    }
};

const Log PASS_THROUGH{"door:enter:BodyPart", "rig:enter:Door", "door:exit:BodyPart", "rig:exit:Door"};

struct MoverCase {
    const char* name;
    std::function<void(GameObject& rig, Engine& engine)> drive;  // sets the rig moving along +z
    bool kinematic;
    friend void PrintTo(const MoverCase& c, std::ostream* os) { *os << c.name; }
};

class TriggerPassTest : public TriggerTest, public ::testing::WithParamInterface<MoverCase> {};

TEST_P(TriggerPassTest, EnterAndExitReachBothSidesWithTheOtherTag) {
    MakeDoor();
    GameObject& rig = MakeRig({0, 0, 0}, GetParam().kinematic);
    GetParam().drive(rig, engine);
    engine.AdvanceSeconds(0.5);
    EXPECT_TRUE(log.empty()) << "touched the door too early";
    engine.AdvanceSeconds(3.0);
    EXPECT_GT(rig.GetTransform().Position().z, 6.0f);
    EXPECT_EQ(log, PASS_THROUGH);
}

INSTANTIATE_TEST_SUITE_P(
    Movers, TriggerPassTest,
    ::testing::Values(MoverCase{"KinematicMovedEveryFrame",
                                [](GameObject& rig, Engine&) { rig.AddComponent<FrameMover>(3.0f); }, true},
                      MoverCase{"KinematicMovedByFixedStepTween",
                                [](GameObject& rig, Engine&) {
                                    TransformTween::MoveZ(rig.GetTransform(), 10.0f, 3.0f)
                                        .SetEase(Ease::Linear)
                                        .SetUpdate(TweenUpdateMode::Fixed);
                                },
                                true},
                      MoverCase{"KinematicTriggerThroughStaticTrigger",
                                [](GameObject& rig, Engine&) {
                                    rig.GetComponent<BoxCollider>()->SetIsTrigger(true);
                                    rig.AddComponent<FrameMover>(3.0f);
                                },
                                true},
                      MoverCase{"DynamicWithVelocity",
                                [](GameObject& rig, Engine&) {
                                    rig.GetComponent<Rigidbody>()->SetVelocity({0, 0, 3});
                                },
                                false},
                      MoverCase{"DynamicCarriedByMovingParent",
                                [](GameObject& rig, Engine&) {
                                    GameObject& root = rig.GetScene().CreateObject("root");
                                    rig.GetTransform().SetParent(&root.GetTransform());
                                    root.AddComponent<FrameMover>(3.0f);
                                },
                                false}),
    [](const ::testing::TestParamInfo<MoverCase>& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, CharacterControllerWalkingThroughFiresBothSides) {
    MakeDoor();
    GameObject& dog = scene.CreateObject("dog");
    dog.SetTag("Overdog");
    auto& controller = dog.AddComponent<CharacterController>();
    controller.SetHeight(1.0f);
    controller.SetRadius(0.2f);
    dog.AddComponent<ControllerWalker>(3.0f);
    dog.AddComponent<TriggerRecorder>(log);
    engine.AdvanceSeconds(3.5);
    EXPECT_EQ(log, (Log{"door:enter:Overdog", "dog:enter:Door", "door:exit:Overdog", "dog:exit:Door"}));
}

// A thin trigger (0.2 deep) and a tiny mover at 12 units per second: 0.24 units per fixed step,
// so no step ever sees them overlap; the sweep must still report the pass.
struct FastCase {
    const char* name;
    std::function<void(GameObject& mover)> drive;
    bool kinematic;
    float startZ;  // puts the samples the physics sees on both sides of the door, never inside
    friend void PrintTo(const FastCase& c, std::ostream* os) { *os << c.name; }
};

class NoTunnellingTest : public TriggerTest, public ::testing::WithParamInterface<FastCase> {};

TEST_P(NoTunnellingTest, FastMoverHitsThinTrigger) {
    MakeDoor(0.2f);
    GameObject& rig = MakeRig({0, 0, GetParam().startZ}, GetParam().kinematic, 0.01f);
    auto& probe = rig.AddComponent<StepProbe>();
    GetParam().drive(rig);
    engine.AdvanceSeconds(1.0);
    ASSERT_GT(rig.GetTransform().Position().z, 5.5f);
    for (float z : probe.Samples)
        ASSERT_FALSE(z > 4.9f - 0.005f && z < 5.1f + 0.005f) << "a fixed step saw the overlap at z=" << z;
    EXPECT_EQ(log, PASS_THROUGH);
}

INSTANTIATE_TEST_SUITE_P(
    Movers, NoTunnellingTest,
    ::testing::Values(
        // Seen at 0.08 + 0.24 k: 4.88 then 5.12.
        FastCase{"DynamicAt12PerSecond",
                 [](GameObject& r) {
                     r.GetComponent<Rigidbody>()->SetVelocity({0, 0, 12});
                 },
                 false, 0.08f},
        FastCase{"KinematicSlidBy024PerStep", [](GameObject& r) { r.AddComponent<FixedStepMover>(0.24f); },
                 true, 0.08f},
        // 0.2 per frame; the frame that ends at 5.0 is followed by one of the frames without a
        // fixed step (every sixth at 60 frames per second), so the physics sees 4.8 then 5.2.
        FastCase{"KinematicRunningAt12PerSecond", [](GameObject& r) { r.AddComponent<FrameMover>(12.0f); },
                 true, 0.2f}),
    [](const ::testing::TestParamInfo<FastCase>& info) { return std::string(info.param.name); });

// Ways of switching a collider out before it reaches the door: no event at all.
struct SwitchOffCase {
    const char* name;
    std::function<void(GameObject& door, GameObject& rig)> switchOff;
    friend void PrintTo(const SwitchOffCase& c, std::ostream* os) { *os << c.name; }
};

class SwitchedOffTest : public TriggerTest, public ::testing::WithParamInterface<SwitchOffCase> {};

TEST_P(SwitchedOffTest, SwitchedOffColliderFiresNothing) {
    GameObject& door = MakeDoor();
    GameObject& rig = MakeRig({0, 0, 0}, true);
    rig.AddComponent<FrameMover>(6.0f);
    GetParam().switchOff(door, rig);
    engine.AdvanceSeconds(2.0);
    EXPECT_TRUE(log.empty()) << log.front();
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SwitchedOffTest,
    ::testing::Values(
        SwitchOffCase{"DoorColliderDisabled",
                      [](GameObject& d, GameObject&) { d.GetComponent<BoxCollider>()->SetEnabled(false); }},
        SwitchOffCase{"RigColliderDisabled",
                      [](GameObject&, GameObject& r) { r.GetComponent<BoxCollider>()->SetEnabled(false); }},
        SwitchOffCase{"DoorObjectSwitchedOff", [](GameObject& d, GameObject&) { d.SetActive(false); }},
        SwitchOffCase{"RigObjectSwitchedOff",
                      [](GameObject&, GameObject& r) {
                          // The mover keeps running on a parent so the rig still travels.
                          GameObject& root = r.GetScene().CreateObject("root");
                          r.GetTransform().SetParent(&root.GetTransform());
                          r.GetComponent<FrameMover>()->SetEnabled(false);
                          root.AddComponent<FrameMover>(6.0f);
                          r.SetActive(false);
                      }}),
    [](const ::testing::TestParamInfo<SwitchOffCase>& info) { return std::string(info.param.name); });

// A recorder switched off while its collider stays on: its side hears nothing, the other side
// still does.
struct QuietSideCase {
    const char* name;
    bool doorRecorderOff;
    Log expected;
    friend void PrintTo(const QuietSideCase& c, std::ostream* os) { *os << c.name; }
};

class DisabledListenerTest : public TriggerTest, public ::testing::WithParamInterface<QuietSideCase> {};

TEST_P(DisabledListenerTest, ADisabledComponentGetsNoTriggerEvents) {
    GameObject& door = MakeDoor();
    GameObject& rig = MakeRig({0, 0, 0}, true);
    rig.AddComponent<FrameMover>(6.0f);
    GameObject& quiet = GetParam().doorRecorderOff ? door : rig;
    quiet.GetComponent<TriggerRecorder>()->SetEnabled(false);
    engine.AdvanceSeconds(2.0);
    EXPECT_EQ(log, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, DisabledListenerTest,
    ::testing::Values(QuietSideCase{"RigRecorderOff", false, {"door:enter:BodyPart", "door:exit:BodyPart"}},
                      QuietSideCase{"DoorRecorderOff", true, {"rig:enter:Door", "rig:exit:Door"}}),
    [](const ::testing::TestParamInfo<QuietSideCase>& info) { return std::string(info.param.name); });

// Jumps put between two fixed steps: longer than the sweep limit they are teleports and touch
// nothing on the way; a shorter one is swept and passes through the door.
struct JumpCase {
    const char* name;
    bool kinematic;
    float fromZ;
    float toZ;
    Log expected;
    friend void PrintTo(const JumpCase& c, std::ostream* os) { *os << c.name; }
};

class TeleportTest : public TriggerTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(TeleportTest, OnlyJumpsWithinTheSweepLimitPassThroughTheDoor) {
    MakeDoor();
    GameObject& rig = MakeRig({0, 0, GetParam().fromZ}, GetParam().kinematic);
    engine.AdvanceSeconds(0.1);
    ASSERT_TRUE(log.empty());
    rig.GetTransform().SetPosition({0, 0, GetParam().toZ});
    engine.AdvanceSeconds(0.5);
    EXPECT_EQ(log, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Jumps, TeleportTest,
    ::testing::Values(JumpCase{"KinematicFarJump", true, 0.0f, 10.0f, {}},
                      JumpCase{"KinematicJustOverTheLimit", true, 3.6f, 5.8f, {}},
                      JumpCase{"DynamicFarJump", false, 0.0f, 10.0f, {}},
                      JumpCase{"KinematicShortJumpIsSwept", true, 4.0f, 5.8f, PASS_THROUGH}),
    [](const ::testing::TestParamInfo<JumpCase>& info) { return std::string(info.param.name); });

// The door moves too (a kinematic body made after the rig, so the rig's side tests the pair): in
// the step the rig moves a little, the door jumps. Within the sweep limit the door is swept through
// the rig; beyond it the jump is a teleport and touches nothing on the way, also when it lands just
// short of the rig (tilted, its bounding box reaches over the rig's path while the door does not).
TEST_F(TriggerTest, AnOtherColliderThatTeleportsIsNotSweptWhileTheMoverIs) {
    const struct {
        const char* what;
        float doorFromZ, doorToZ, tilt;
        Log expected;
    } cases[] = {{"the door jumps past the rig within the sweep limit",
                  4.0f,
                  2.5f,
                  0.0f,
                  {"rig:enter:Door", "door:enter:BodyPart", "rig:exit:Door", "door:exit:BodyPart"}},
                 {"the door teleports past the rig", 4.0f, -10.0f, 0.0f, {}},
                 {"the door teleports from far behind to just ahead of the rig", -10.0f, 4.25f, 45.0f, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        Engine world;
        Scene& here = world.MainScene();
        GameObject& rig = MakeBox(here, "rig", {0, 0, 3.0f}, {0.2f, 0.2f, 0.2f});
        rig.SetTag("BodyPart");
        rig.AddComponent<Rigidbody>().SetIsKinematic(true);
        rig.AddComponent<TriggerRecorder>(log);
        GameObject& door = MakeBox(here, "door", {0, 0, c.doorFromZ}, {2, 2, 1}, true);
        door.GetTransform().SetEulerAngles({c.tilt, 0, 0});
        door.SetTag("Door");
        door.AddComponent<Rigidbody>().SetIsKinematic(true);
        door.AddComponent<TriggerRecorder>(log);
        world.AdvanceSeconds(0.1);
        ASSERT_TRUE(log.empty());
        rig.GetTransform().SetPosition({0, 0, 3.2f});
        door.GetTransform().SetPosition({0, 0, c.doorToZ});
        world.AdvanceSeconds(0.5);
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(TriggerTest, DisablingInsideEndsSilentlyAndEnablingInsideEntersAgain) {
    GameObject& door = MakeDoor();
    MakeRig({0, 0, 5}, true);
    engine.StepFrames(3);
    ASSERT_EQ(log, (Log{"door:enter:BodyPart", "rig:enter:Door"}));
    log.clear();
    auto* collider = door.GetComponent<BoxCollider>();
    collider->SetEnabled(false);
    engine.StepFrames(3);
    EXPECT_TRUE(log.empty());
    collider->SetEnabled(true);
    engine.StepFrames(3);
    EXPECT_EQ(log, (Log{"door:enter:BodyPart", "rig:enter:Door"}));
}

TEST_F(TriggerTest, AColliderWithoutTriggerEventsPairsWithNothingUntilSwitchedBackOn) {
    MakeDoor();
    GameObject& rig = MakeRig({0, 0, 0}, true);
    auto* part = rig.GetComponent<BoxCollider>();
    part->SetTriggerEvents(false);
    for (float z : {4.0f, 5.0f, 6.0f, 5.0f}) {
        rig.GetTransform().SetPosition({0, 0, z});
        engine.StepFrames(2);
    }
    EXPECT_TRUE(log.empty()) << "passing through the door unheard";
    part->SetTriggerEvents(true);
    engine.StepFrames(2);
    ASSERT_EQ(log, (Log{"door:enter:BodyPart", "rig:enter:Door"})) << "switched on inside: enters";
    log.clear();
    part->SetTriggerEvents(false);
    rig.GetTransform().SetPosition({0, 0, 9});
    engine.StepFrames(2);
    EXPECT_TRUE(log.empty()) << "switched off inside: ends silently";
    EXPECT_NE(PhysicsWorld::For(scene).Raycast({0, 0, 12}, {0, 0, -1}, 5.0f, false), std::nullopt)
        << "still hit by rays";
}

TEST_F(TriggerTest, DestroyingInsideSendsNothingMore) {
    MakeDoor();
    GameObject& rig = MakeRig({0, 0, 5}, true);
    engine.StepFrames(3);
    ASSERT_EQ(log.size(), 2u);
    scene.Destroy(rig);
    engine.StepFrames(5);
    EXPECT_EQ(log.size(), 2u);
}

// Two box colliders of one body (on child objects) entering the door in the same step.
class TwoCollidersOneBody : public TriggerTest {
protected:
    GameObject& MakeBodyWithTwoParts() {
        GameObject& body = scene.CreateObject("body");
        body.AddComponent<Rigidbody>().SetIsKinematic(true);
        body.AddComponent<TriggerRecorder>(log);
        for (const char* name : {"partA", "partB"}) {
            GameObject& part =
                MakeBox(scene, name, {name[4] == 'A' ? -0.3f : 0.3f, 0, 0}, {0.2f, 0.2f, 0.2f});
            part.SetTag(name);
            part.GetTransform().SetParent(&body.GetTransform());
        }
        return body;
    }
};

TEST_F(TwoCollidersOneBody, EachColliderEntersOnceInCreationOrder) {
    MakeDoor();
    GameObject& body = MakeBodyWithTwoParts();
    body.AddComponent<FrameMover>(3.0f);
    engine.AdvanceSeconds(3.5);
    EXPECT_EQ(log, (Log{"door:enter:partA", "body:enter:Door", "door:enter:partB", "body:enter:Door",
                        "door:exit:partA", "body:exit:Door", "door:exit:partB", "body:exit:Door"}));
}

// A one-shot pick-up: disables its own collider on the first entry, as a money piece does.
class OneShot : public Component {
public:
    explicit OneShot(Log& log) : mLog(log) {}
    void OnTriggerEnter(Collider& other) override {
        mLog.push_back("taken by " + other.GetGameObject().Tag());
        GetGameObject().GetComponent<BoxCollider>()->SetEnabled(false);
    }
    void OnTriggerExit(Collider&) override { mLog.push_back("exit"); }

private:
    Log& mLog;
};

TEST_F(TwoCollidersOneBody, ColliderDisabledByTheFirstEnterGetsNoSecondEventNorExit) {
    GameObject& coin = MakeBox(scene, "coin", {0, 0, 5}, {2, 2, 1}, true);
    coin.AddComponent<OneShot>(log);
    GameObject& body = MakeBodyWithTwoParts();
    body.AddComponent<FrameMover>(3.0f);
    engine.AdvanceSeconds(3.5);
    EXPECT_EQ(log, (Log{"taken by partA"}));
}

TEST_F(TriggerTest, StaticColliderMovedOntoARestingBodyIsFound) {
    GameObject& door = MakeDoor();
    MakeRig({0, 0, 0}, false);
    engine.StepFrames(3);
    door.GetTransform().SetPosition({0, 0, 0});
    engine.StepFrames(3);
    EXPECT_EQ(log, (Log{"door:enter:BodyPart", "rig:enter:Door"}));
}

// A collider that stood on its own for a while and is then put below a moving body moves with
// that body from then on: it passes through the door like the body's own collider.
TEST_F(TriggerTest, AStaticColliderGivenABodyAsItsParentMovesWithIt) {
    MakeDoor();
    GameObject& carrier = scene.CreateObject("carrier");
    auto& body = carrier.AddComponent<Rigidbody>();
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    GameObject& part = MakeBox(scene, "part", {0, 0, 0}, {0.2f, 0.2f, 0.2f});
    part.SetTag("BodyPart");
    engine.StepFrames(3);
    part.GetTransform().SetParent(&carrier.GetTransform());
    carrier.AddComponent<FrameMover>(3.0f);
    engine.AdvanceSeconds(3.5);
    EXPECT_EQ(log, (Log{"door:enter:BodyPart", "door:exit:BodyPart"}));
}

// Nothing moves, but the door grows until it reaches the resting body, and shrinks away again.
TEST_F(TriggerTest, ADoorResizedOverARestingBodyEntersAndExits) {
    GameObject& door = MakeDoor();
    MakeRig({0, 0, 3}, true);
    engine.StepFrames(3);
    door.GetComponent<BoxCollider>()->SetSize({2, 2, 5});
    engine.StepFrames(3);
    EXPECT_EQ(log, (Log{"door:enter:BodyPart", "rig:enter:Door"}));
    door.GetComponent<BoxCollider>()->SetSize({2, 2, 1});
    engine.StepFrames(3);
    EXPECT_EQ(log, (Log{"door:enter:BodyPart", "rig:enter:Door", "door:exit:BodyPart", "rig:exit:Door"}));
}

TEST_F(TriggerTest, TwoStaticCollidersNeverTrigger) {
    MakeDoor();
    GameObject& post = MakeBox(scene, "post", {0, 0, 5}, {0.2f, 0.2f, 0.2f});
    post.AddComponent<TriggerRecorder>(log);
    engine.StepFrames(5);
    EXPECT_TRUE(log.empty());
}

}  // namespace
