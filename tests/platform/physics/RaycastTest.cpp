/*
 * Casts rays into a small fixed scene and checks which collider is hit first, at what distance,
 * and with what point, normal and body. A parameterised test covers single rays with different
 * origins, lengths and trigger settings. The other tests change the scene between rays, or before
 * one, and expect the next ray to see the change without an engine step. Expected distances run
 * from the ray's origin to the near face of the shape, not to its centre.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "PhysicsTestSupport.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/util/DebugLog.h"

using namespace platform;
using namespace platform::testing;

namespace {

// Along +z from the origin: a near trigger at 2, solid boxes at 5 and 9 (the one at 9 on a
// dynamic body), a sphere at 5000 and a capsule off to the side.
class RaycastTest : public ::testing::Test {
protected:
    // Gives the faces the tests count on: along +z, veil starts at 1.9, near at 4.5, far at 8.5
    // and distant at 4998. The capsule keeps its default size, and the side ray expects its
    // surface at x 9.5.
    void SetUp() override {
        MakeBox(scene, "veil", {0, 0, 2}, {1, 1, 0.2f}, true);
        MakeBox(scene, "near", {0, 0, 5}, {1, 1, 1});
        GameObject& far = MakeBox(scene, "far", {0, 0, 9}, {1, 1, 1});
        // Without gravity the dynamic body stays on the ray's line when a test steps the engine.
        far.AddComponent<Rigidbody>().SetUseGravity(false);
        GameObject& distant = scene.CreateObject("distant");
        distant.GetTransform().SetPosition({0, 0, 5000});
        distant.AddComponent<SphereCollider>().SetRadius(2.0f);
        GameObject& pillar = scene.CreateObject("pillar");
        pillar.GetTransform().SetPosition({10, 0, 0});
        pillar.AddComponent<CapsuleCollider>();
    }
    // Declaration order matters here: the scene is taken from the engine, and the physics world
    // from the scene.
    Engine engine;
    Scene& scene = engine.MainScene();
    PhysicsWorld& world = PhysicsWorld::For(scene);
};

// One ray and its expected result. When expected is empty the ray must miss, and distance is not
// looked at.
struct RayCase {
    const char* name;
    Ray ray;
    float maxDistance;
    bool hitTriggers;
    const char* expected;  // object hit, or "" for none
    float distance;
    friend void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }
};

class RaycastCaseTest : public RaycastTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastCaseTest, HitsTheNearestCollider) {
    const RayCase& c = GetParam();
    const std::optional<RaycastHit> hit = world.Raycast(c.ray, c.maxDistance, c.hitTriggers);
    if (std::string(c.expected).empty()) {
        // The message is evaluated only when the check fails, and then hit holds a value, so
        // reading it is valid.
        EXPECT_FALSE(hit.has_value()) << "hit " << hit->GetGameObject().Name();
        return;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->GetGameObject().Name(), c.expected);
    EXPECT_NEAR(hit->Distance, c.distance, 1e-2f);
    // Ties the three results together: the point must lie on the ray at the expected distance, and
    // the normal must face back towards the origin.
    ExpectNear(hit->Point, c.ray.GetPoint(c.distance), 1e-2f);
    EXPECT_LT(Vector3::Dot(hit->Normal, c.ray.Direction), 0.0f);
}

// Worked distances: from z 7 to far's face is 8.5 - 7 = 1.5; backwards from 20 to its rear face is
// 20 - 9.5 = 10.5; from 100 to the sphere is 4998 - 100 = 4898. TooShort ends at 4, before near's
// face at 4.5, and ignores the veil it crosses. A zero direction must give no hit.
INSTANTIATE_TEST_SUITE_P(
    Rays, RaycastCaseTest,
    ::testing::Values(
        RayCase{"TriggerInFront", Ray({0, 0, 0}, {0, 0, 1}), INFINITY, true, "veil", 1.9f},
        RayCase{"SolidBehindTheTrigger", Ray({0, 0, 0}, {0, 0, 1}), INFINITY, false, "near", 4.5f},
        RayCase{"FromBetweenTheBoxes", Ray({0, 0, 7}, {0, 0, 1}), INFINITY, true, "far", 1.5f},
        RayCase{"BackwardsFromBeyond", Ray({0, 0, 20}, {0, 0, -1}), INFINITY, true, "far", 10.5f},
        RayCase{"NoLengthLimit", Ray({0, 0, 100}, {0, 0, 1}), INFINITY, true, "distant", 4898.0f},
        RayCase{"TooShort", Ray({0, 0, 0}, {0, 0, 1}), 4.0f, false, "", 0},
        RayCase{"SideCapsule", Ray({0, 0, 0}, {1, 0, 0}), INFINITY, true, "pillar", 9.5f},
        RayCase{"Miss", Ray({0, 0, 0}, {0, 1, 0}), INFINITY, true, "", 0},
        RayCase{"ZeroDirection", Ray({0, 0, 0}, {0, 0, 0}), INFINITY, true, "", 0}),
    [](const ::testing::TestParamInfo<RayCase>& info) { return std::string(info.param.name); });

TEST_F(RaycastTest, ReportsTheBodyOfTheColliderHit) {
    const auto hit = world.Raycast({0, 0, 7}, {0, 0, 1});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->HitRigidbody, scene.Find("far")->GetComponent<Rigidbody>());
}

TEST_F(RaycastTest, SeesObjectsMovedSinceTheLastStep) {
    engine.StepFrames(2);
    scene.Find("near")->GetTransform().SetPosition({0, 0, 3});
    const auto hit = world.Raycast({0, 0, 0}, {0, 0, 1}, INFINITY, false);
    ASSERT_TRUE(hit.has_value());
    // The box now spans 2.5 to 3.5, and no step has run since it was moved.
    EXPECT_NEAR(hit->Distance, 2.5f, 1e-2f);
}

// Rays one after another with nothing changed in between read the scene once; every kind of change
// between two of them is still seen by the second.
TEST_F(RaycastTest, EachChangeBetweenTwoRaysIsSeenByTheSecond) {
    // Triggers are left out, so veil never hides the boxes. A miss gives -1, which no expected
    // distance here can match.
    const auto nearestSolid = [&] {
        const auto hit = world.Raycast({0, 0, 0}, {0, 0, 1}, INFINITY, false);
        return hit ? hit->Distance : -1.0f;
    };
    GameObject& near = *scene.Find("near");
    auto& box = *near.GetComponent<BoxCollider>();
    EXPECT_NEAR(nearestSolid(), 4.5f, 1e-2f);
    // Repeats the ray with nothing changed, so the answer must stay the same.
    EXPECT_NEAR(nearestSolid(), 4.5f, 1e-2f);
    near.GetTransform().SetPosition({0, 0, 3});
    EXPECT_NEAR(nearestSolid(), 2.5f, 1e-2f);
    // A depth of 3 centred on z 3 brings the face to 1.5.
    box.SetSize({1, 1, 3});
    EXPECT_NEAR(nearestSolid(), 1.5f, 1e-2f);
    box.SetEnabled(false);
    // With near out of the way the ray goes on to far's face at 8.5.
    EXPECT_NEAR(nearestSolid(), 8.5f, 1e-2f);
    box.SetEnabled(true);
    EXPECT_NEAR(nearestSolid(), 1.5f, 1e-2f);
    near.SetActive(false);
    EXPECT_NEAR(nearestSolid(), 8.5f, 1e-2f);
    GameObject& parent = scene.CreateObject("parent");
    parent.GetTransform().SetPosition({0, 0, 1});
    // Passing false keeps the local position, so z 3 under a parent at 1 becomes 4 in the world,
    // and the face is at 4 - 1.5 = 2.5.
    near.GetTransform().SetParent(&parent.GetTransform(), false);
    near.SetActive(true);
    EXPECT_NEAR(nearestSolid(), 2.5f, 1e-2f);
    // Only the parent moves, yet the child's collider must follow: 5 - 1.5 = 3.5.
    parent.GetTransform().SetPosition({0, 0, 2});
    EXPECT_NEAR(nearestSolid(), 3.5f, 1e-2f);
}

TEST_F(RaycastTest, AColliderMovedAndFreedBeforeTheNextRayLeavesNothingBehind) {
    const auto nearestSolid = [&] {
        const auto hit = world.Raycast({0, 0, 0}, {0, 0, 1}, INFINITY, false);
        return hit ? hit->Distance : -1.0f;
    };
    EXPECT_NEAR(nearestSolid(), 4.5f, 1e-2f);
    GameObject& near = *scene.Find("near");
    // No ray is cast between the move and the destruction, so the change is still unread when its
    // collider is freed. The reference near must not be used after that.
    near.GetTransform().SetPosition({0, 0, 3});
    scene.DestroyImmediate(near);
    EXPECT_NEAR(nearestSolid(), 8.5f, 1e-2f);
    // A further move shows that changes are still picked up after the freed collider: 7 - 0.5 =
    // 6.5.
    scene.Find("far")->GetTransform().SetPosition({0, 0, 7});
    EXPECT_NEAR(nearestSolid(), 6.5f, 1e-2f);
}

TEST_F(RaycastTest, DisabledColliderIsNotHit) {
    // With veil enabled the same ray can stop at 1.9; once it is off, near is the first collider
    // on the line.
    scene.Find("veil")->GetComponent<BoxCollider>()->SetEnabled(false);
    const auto hit = world.Raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->GetGameObject().Name(), "near");
}

TEST_F(RaycastTest, BadRayIsLogged) {
    // Made before the ray is cast so that it is listening when the message is written.
    DebugLogCapture capture;
    EXPECT_FALSE(world.Raycast({NAN, 0, 0}, {0, 0, 1}).has_value());
    EXPECT_TRUE(capture.Contains("Raycast"));
}

}  // namespace
