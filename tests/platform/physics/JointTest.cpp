/*
 * Hangs rigid bodies from fixed, hinge and character joints and checks that the anchor point holds
 * while the permitted rotation happens. A test builds boxes, adds bodies before joints, sets
 * anchors and axes, and then advances the engine. Anchors are given in the jointed object's local
 * space, so a test finds where one ended up by transforming it back to world space. A joint with
 * no connected body ties its object to the world.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "PhysicsTestSupport.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/util/DebugLog.h"

using namespace platform;
using namespace platform::testing;

namespace {

class JointTest : public ::testing::Test {
protected:
    Engine engine;
    Scene& scene = engine.MainScene();

    // A rod one unit long along x, centred at `position`.
    GameObject& MakeRod(const Vector3& position) {
        // The ends lie at local x = -0.5 and 0.5, which the tests use as anchor and tip.
        GameObject& rod = MakeBox(scene, "rod", position, {1.0f, 0.2f, 0.2f});
        rod.AddComponent<Rigidbody>();
        return rod;
    }
};

struct PendulumCase {
    const char* name;
    // Returns the base type, so one test body can set the anchor whichever joint was added.
    std::function<Joint&(GameObject&)> addJoint;
    bool swings;
    friend void PrintTo(const PendulumCase& c, std::ostream* os) { *os << c.name; }
};

class PendulumTest : public JointTest, public ::testing::WithParamInterface<PendulumCase> {};

// A rod held at its end (the world origin) to the world: a pendulum.
TEST_P(PendulumTest, HoldsTheBodyAtItsDistanceFromTheAnchor) {
    GameObject& rod = MakeRod({0.5f, 0, 0});
    Joint& joint = GetParam().addJoint(rod);
    // The rod's centre is at x = 0.5, so this local point falls on the world origin.
    joint.SetAnchor({-0.5f, 0, 0});
    engine.AdvanceSeconds(0.4);
    const Vector3 centre = rod.GetTransform().Position();
    // Checked for swinging and rigid cases alike: whatever the rod's rotation, its anchored end
    // must stay at the origin.
    ExpectNear(rod.GetTransform().TransformPoint({-0.5f, 0, 0}), {0, 0, 0}, 0.02f);
    // The centre stays 0.5 from the pivot, so y = -0.25 means the rod has turned 30° below level.
    if (GetParam().swings)
        EXPECT_LT(centre.y, -0.25f) << "the rod swings down";
    else
        ExpectNear(centre, {0.5f, 0, 0}, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(
    Joints, PendulumTest,
    ::testing::Values(
        PendulumCase{"Fixed", [](GameObject& o) -> Joint& { return o.AddComponent<FixedJoint>(); }, false},
        PendulumCase{"HingeAboutZ",
                     [](GameObject& o) -> Joint& {
                         auto& hinge = o.AddComponent<HingeJoint>();
                         // This axis is perpendicular to the rod, so gravity acting on the centre
                         // has a lever arm about it and the rod drops.
                         hinge.SetAxis({0, 0, 1});
                         return hinge;
                     },
                     true},
        PendulumCase{"HingeAboutXHoldsTheBobLevel",
                     [](GameObject& o) -> Joint& {
                         // Turning about the arm itself cannot lower the bob.
                         auto& hinge = o.AddComponent<HingeJoint>();
                         hinge.SetAxis({1, 0, 0});
                         return hinge;
                     },
                     false},
        PendulumCase{"CharacterWithWideSwing",
                     [](GameObject& o) -> Joint& {
                         auto& joint = o.AddComponent<CharacterJoint>();
                         // The limits are set wide so that they do not stop the rod before it
                         // passes the height the test asks for.
                         joint.SetSwingLimits(89.0f, 89.0f);
                         return joint;
                     },
                     true}),
    [](const ::testing::TestParamInfo<PendulumCase>& info) { return std::string(info.param.name); });

TEST_F(JointTest, HingeLimitStopsTheSwing) {
    GameObject& rod = MakeRod({0.5f, 0, 0});
    auto& hinge = rod.AddComponent<HingeJoint>();
    hinge.SetAxis({0, 0, 1});
    hinge.SetAnchor({-0.5f, 0, 0});
    hinge.SetLimits(-30.0f, 30.0f);
    // Setting the range and switching it on are separate calls.
    hinge.SetUseLimits(true);
    engine.AdvanceSeconds(1.0);
    // sin 30° = 0.5: the rod's far end hangs no lower than half its length.
    const float tip = rod.GetTransform().TransformPoint({0.5f, 0, 0}).y;
    // The two bounds work together: the first shows the limit stopped the rod, the second that it
    // really swung down to the limit. The ideal tip height is -0.5.
    EXPECT_GT(tip, -0.55f);
    EXPECT_LT(tip, -0.4f);
}

TEST_F(JointTest, LimbFollowsAKinematicPelvisSlidSideways) {
    GameObject& pelvis = MakeBox(scene, "pelvis", {0, 1, 0}, {0.4f, 0.4f, 0.4f});
    pelvis.AddComponent<Rigidbody>().SetIsKinematic(true);
    GameObject& leg = MakeBox(scene, "leg", {0, 0.4f, 0}, {0.2f, 0.6f, 0.2f});
    leg.AddComponent<Rigidbody>();
    auto& hip = leg.AddComponent<CharacterJoint>();
    hip.SetConnectedBody(pelvis.GetComponent<Rigidbody>());
    // The leg is 0.6 tall and centred at y = 0.4, so this anchor is its top end at world y = 0.7,
    // just under the pelvis, whose lower face is at 0.8.
    hip.SetAnchor({0, 0.3f, 0});
    // The main axis runs along the leg and the secondary one across it, so the two are
    // perpendicular.
    hip.SetAxis({0, 1, 0});
    hip.SetSecondaryAxis({1, 0, 0});
    // A few frames at rest come first, so the joint is already running when the pelvis begins to
    // move.
    engine.StepFrames(5);
    for (int i = 0; i < 30; ++i) {
        // The pelvis is moved through its transform in small steps, one per frame: 30 × 0.05 = 1.5
        // units in total.
        pelvis.GetTransform().Translate({0.05f, 0, 0}, Space::World);
        engine.StepFrames(1);
    }
    // Gives the leg time to stop trailing and swinging before the hip is measured.
    engine.AdvanceSeconds(1.0);
    const Vector3 hipWorld = leg.GetTransform().TransformPoint({0, 0.3f, 0});
    ExpectNear(hipWorld, {1.5f, 0.7f, 0}, 0.05f);
}

TEST_F(JointTest, JointWithoutABodyIsLoggedAndHoldsNothing) {
    // Created before the engine runs, so the message is caught when it is logged.
    DebugLogCapture capture;
    GameObject& post = MakeBox(scene, "post", {0, 0, 0}, {1, 1, 1});
    post.AddComponent<FixedJoint>();
    // An unrelated falling body shows that the simulation carries on despite the unusable joint.
    GameObject& crate = MakeRod({0, 3, 0});
    engine.AdvanceSeconds(0.3);
    EXPECT_TRUE(capture.Contains("needs a Rigidbody"));
    EXPECT_LT(crate.GetTransform().Position().y, 3.0f);
}

TEST_F(JointTest, DestroyedConnectedBodyLeavesTheJointSafe) {
    GameObject& pelvis = MakeBox(scene, "pelvis", {0, 1, 0}, {0.4f, 0.4f, 0.4f});
    pelvis.AddComponent<Rigidbody>().SetIsKinematic(true);
    GameObject& leg = MakeRod({0, 0.5f, 0});
    auto& joint = leg.AddComponent<FixedJoint>();
    joint.SetConnectedBody(pelvis.GetComponent<Rigidbody>());
    // The joint runs with both bodies present before one is taken away, so the test covers losing
    // a live connection.
    engine.StepFrames(5);
    scene.Destroy(pelvis);
    engine.StepFrames(5);
    // The joint component outlives the pelvis, so it must report null and not keep a pointer to a
    // destroyed body.
    EXPECT_EQ(joint.ConnectedBody(), nullptr);
    // Now held to the world where it stands.
    ExpectNear(leg.GetTransform().Position(), {0, 0.5f, 0}, 0.05f);
}

}  // namespace
