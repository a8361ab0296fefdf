/*
 * Runs single bodies through gravity, steering, torque and switches between kinematic and dynamic,
 * comparing the outcome with hand-calculated mechanics. Tests set the body up, advance the engine
 * and read the transform or velocity back. Where gravity would hide the effect under test, it is
 * turned off first. The mass tests step the engine before reading or using values derived from the
 * colliders.
 */
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "platform/util/DebugLog.h"

using namespace platform;
using namespace platform::testing;

namespace {

class RigidbodyTest : public ::testing::Test {
protected:
    Engine engine;
    Scene& scene = engine.MainScene();

    Rigidbody& MakeCrate(const Vector3& position, const Vector3& size = {1, 1, 1}) {
        // The body keeps its defaults, which include gravity and a mass of 1, unless a test
        // changes them.
        return MakeBox(scene, "crate", position, size).AddComponent<Rigidbody>();
    }
};

TEST_F(RigidbodyTest, DynamicBodyFallsOntoTheGroundAndRests) {
    MakeBox(scene, "ground", {0, -0.5f, 0}, {10, 1, 10});
    Rigidbody& crate = MakeCrate({0, 3, 0});
    engine.AdvanceSeconds(0.5);
    // Free fall for 0.5 s drops about 1.2 units.
    EXPECT_NEAR(crate.GetTransform().Position().y, 3.0f - 0.5f * 9.81f * 0.25f, 0.15f);
    engine.AdvanceSeconds(2.0);
    // The ground's top is at 0 and the crate is 1 tall, so at rest its centre is at 0.5.
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.05f);
}

TEST_F(RigidbodyTest, KinematicSwitchedMidRunFallsWhenDynamicAndHoldsWhenKinematic) {
    Rigidbody& crate = MakeCrate({0, 10, 0});
    crate.SetIsKinematic(true);
    engine.AdvanceSeconds(0.5);
    // An exact comparison: gravity must not move a kinematic body at all.
    EXPECT_FLOAT_EQ(crate.GetTransform().Position().y, 10.0f);

    crate.SetIsKinematic(false);
    engine.AdvanceSeconds(0.5);
    const float fallen = crate.GetTransform().Position().y;
    // Half a second of free fall drops about 1.23 units, to roughly 8.77, and reaches about 4.9
    // units per second. Both bounds leave room for the step size.
    EXPECT_LT(fallen, 9.0f);
    EXPECT_LT(crate.Velocity().y, -3.0f);

    crate.SetIsKinematic(true);
    engine.AdvanceSeconds(0.5);
    // The speed gained while falling must not carry on once the body is kinematic again.
    EXPECT_FLOAT_EQ(crate.GetTransform().Position().y, fallen);
}

TEST_F(RigidbodyTest, BodyMadeDynamicAfterAKinematicSlideStartsFromRest) {
    Rigidbody& crate = MakeCrate({0, 10, 0});
    crate.SetIsKinematic(true);
    // With gravity off, movement after the switch could only come from speed left over from the
    // slide.
    crate.SetUseGravity(false);
    for (int i = 0; i < 10; ++i) {
        // 0.2 per frame is 12 units per second at 60 frames per second. If the body inherited
        // that, it would drift about 6 units in the half second measured below.
        crate.GetTransform().Translate({0.2f, 0, 0}, Space::World);
        engine.StepFrames(1);
    }
    crate.SetIsKinematic(false);
    const float x = crate.GetTransform().Position().x;
    engine.AdvanceSeconds(0.5);
    EXPECT_NEAR(crate.GetTransform().Position().x, x, 1e-4f);
}

TEST_F(RigidbodyTest, VelocityReplacedBySteeringMovesTheBodyAtThatSpeed) {
    Rigidbody& crate = MakeCrate({0, 0, 0});
    crate.SetUseGravity(false);
    crate.SetVelocity({2, 0, 0});
    engine.AdvanceSeconds(1.0);
    EXPECT_NEAR(crate.GetTransform().Position().x, 2.0f, 0.05f);
    // The speed is unchanged after a second, so nothing slows the body by default.
    EXPECT_NEAR(crate.Velocity().x, 2.0f, 1e-3f);
}

TEST_F(RigidbodyTest, ImpulseTorqueSpinsByTheInertiaOfItsColliders) {
    // A unit cube of mass 1 has inertia 1/6 about each axis: an impulse of 1 gives 6 rad/s.
    Rigidbody& crate = MakeCrate({0, 0, 0});
    crate.SetUseGravity(false);
    // Drag would eat into the spin and spoil the comparison with the calculated value.
    crate.SetAngularDrag(0.0f);
    // The body is stepped together with its collider before the torque is applied, because the
    // result depends on the inertia taken from that collider.
    engine.StepFrames(2);
    crate.AddTorque({0, 1, 0}, ForceMode::Impulse);
    // Read with no step in between: an impulse changes the angular velocity at once.
    EXPECT_NEAR(crate.AngularVelocity().y, 6.0f, 1e-3f);
    engine.AdvanceSeconds(0.25);
    // Turning about +y takes forward (+z) towards +x.
    EXPECT_GT(crate.GetTransform().Forward().x, 0.5f);
}

TEST_F(RigidbodyTest, ResetInertiaTensorGoesBackToTheCollidersTensor) {
    // A 1 × 2 × 3 box of mass 12: I = m/12 (b² + c²) = (13, 10, 5).
    Rigidbody& crate = MakeCrate({0, 0, 0}, {1, 2, 3});
    crate.SetMass(12.0f);
    engine.StepFrames(2);
    ExpectNear(crate.InertiaTensor(), {13, 10, 5}, 1e-3f);
    // An explicit tensor replaces the one worked out from the collider until it is reset.
    crate.SetInertiaTensor({100, 100, 100});
    ExpectNear(crate.InertiaTensor(), {100, 100, 100}, 1e-6f);
    crate.ResetInertiaTensor();
    ExpectNear(crate.InertiaTensor(), {13, 10, 5}, 1e-3f);
    crate.AddTorque({0, 10, 0}, ForceMode::Impulse);
    // Shows that the restored tensor is really used: an impulse of 10 over an inertia of 10 gives
    // 1 rad/s, where the override of 100 would give 0.1.
    EXPECT_NEAR(crate.AngularVelocity().y, 1.0f, 1e-3f);
}

TEST_F(RigidbodyTest, CentreOfMassFollowsTheCollidersOnChildObjects) {
    GameObject& body = scene.CreateObject("body");
    auto& rb = body.AddComponent<Rigidbody>();
    // The parent stands at the origin, so the box has the same local and world position after it
    // is attached.
    MakeBox(scene, "left", {-1, 0, 0}, {1, 1, 1}).GetTransform().SetParent(&body.GetTransform());
    MakeBox(scene, "right", {3, 0, 0}, {1, 1, 1}).GetTransform().SetParent(&body.GetTransform());
    engine.StepFrames(1);
    // The two boxes are equal in size, so the centre is their midpoint: (-1 + 3) / 2 = 1. The
    // parent has no collider of its own to shift it.
    EXPECT_NEAR(rb.WorldCenterOfMass().x, 1.0f, 1e-3f);
}

TEST_F(RigidbodyTest, BadValuesAreLoggedAndIgnored) {
    DebugLogCapture capture;
    Rigidbody& crate = MakeCrate({0, 0, 0});
    crate.SetMass(-1.0f);
    crate.SetVelocity({NAN, 0, 0});
    // The rejected value leaves the earlier mass in place.
    EXPECT_FLOAT_EQ(crate.Mass(), 1.0f);
    EXPECT_TRUE(capture.Contains("mass must be positive"));
    EXPECT_TRUE(capture.Contains("velocity is not finite"));
    // An accepted NaN velocity would spread into the position during these steps.
    engine.StepFrames(3);
    EXPECT_TRUE(std::isfinite(crate.GetTransform().Position().y));
}

}  // namespace
