/*
 * Checks how positions, rotations and scales combine through a parent chain, and how quaternions
 * turn vectors and convert to and from Euler angles. The scene tests share a fixture that holds an
 * engine and its main scene; gtest builds a new fixture object for each test, so objects created
 * in one are not seen by the next. They set local or world values on a few nested objects and read
 * back the derived pose, mostly through a tolerance helper. The quaternion tests at the end need
 * no engine and work on plain values.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"

using namespace platform;

namespace {

// Checks the components one by one with an absolute tolerance, since chained rotations leave small
// float errors. EXPECT_NEAR does not stop the test, so a bad x still lets y and z be reported.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public ::testing::Test {
protected:
    Engine engine;
    // Members are initialised in declaration order, so the engine must stay above this reference,
    // which is taken from it.
    Scene& scene = engine.MainScene();
};

TEST_F(TransformTest, WorldPositionFollowsRotatedScaledParentChain) {
    GameObject& grand = scene.CreateObject("grand");
    grand.GetTransform().SetLocalPosition({10, 0, 0});
    grand.GetTransform().SetLocalEulerAngles({0, 90, 0});  // +z turns to +x
    GameObject& parent = scene.CreateObject("parent", &grand.GetTransform());
    parent.GetTransform().SetLocalPosition({0, 0, 2});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    GameObject& child = scene.CreateObject("child", &parent.GetTransform());
    child.GetTransform().SetLocalPosition({0, 1, 1});

    // The parent's local (0,0,2) is turned by the grandparent's yaw to (2,0,0) and added to
    // (10,0,0).
    ExpectNear(parent.GetTransform().Position(), {12, 0, 0});
    // child's local (0,1,1) is scaled to (0,2,2), then turned: z -> +x.
    ExpectNear(child.GetTransform().Position(), {14, 2, 0});
    ExpectNear(child.GetTransform().LossyScale(), {2, 2, 2});
    ExpectNear(child.GetTransform().Forward(), {1, 0, 0});

    // Moving an ancestor moves the cached world pose of the subtree.
    grand.GetTransform().SetPosition({0, 5, 0});
    // The child sat at an offset of (4,2,0) from the grandparent's (10,0,0); the same offset from
    // (0,5,0) gives (4,7,0). A world pose kept from the reads above would still give (14,2,0).
    ExpectNear(child.GetTransform().Position(), {4, 7, 0});
    // An object's own world position is the origin of its local space, so the inverse must undo
    // the whole chain, scale included.
    ExpectNear(child.GetTransform().InverseTransformPoint(child.GetTransform().Position()), {0, 0, 0});
}

TEST_F(TransformTest, SettingWorldPositionUnderParentKeepsItThere) {
    GameObject& parent = scene.CreateObject("parent");
    parent.GetTransform().SetLocalPosition({1, 2, 3});
    parent.GetTransform().SetLocalEulerAngles({0, 0, 90});
    GameObject& child = scene.CreateObject("child", &parent.GetTransform());
    // The world offset from the parent is (4,3,2), which has to be turned back through the
    // parent's 90 degree roll before it can be stored as a local position.
    child.GetTransform().SetPosition({5, 5, 5});
    ExpectNear(child.GetTransform().Position(), {5, 5, 5});
    child.GetTransform().SetRotation(Quaternion::Euler(10, 20, 30));
    // Comparing angles directly works here because the pitch is far from 90 degrees and the three
    // values are positive and small. The tolerance is wider, as the angles pass through a
    // quaternion and the parent's rotation.
    ExpectNear(child.GetTransform().EulerAngles(), {10, 20, 30}, 1e-3f);
}

TEST_F(TransformTest, ReparentingKeepsOrResetsTheWorldPose) {
    GameObject& a = scene.CreateObject("a");
    a.GetTransform().SetLocalPosition({3, 0, 0});
    a.GetTransform().SetLocalEulerAngles({0, 45, 0});
    GameObject& b = scene.CreateObject("b");
    b.GetTransform().SetLocalPosition({0, 1, 0});

    // With true the world pose is kept, so the local pose has to absorb the parent's offset and
    // its 45 degree yaw.
    b.GetTransform().SetParent(&a.GetTransform(), true);
    ExpectNear(b.GetTransform().Position(), {0, 1, 0});
    EXPECT_NEAR(Quaternion::Angle(b.GetTransform().Rotation(), Quaternion::Identity()), 0.0f, 1e-3f);

    // Detaching with true turns the world pose (0,1,0) back into the local one, which sets up the
    // next call. With false that local pose is kept and the world pose changes: (3,0,0) plus
    // (0,1,0), which a yaw leaves as it is, gives (3,1,0).
    b.GetTransform().SetParent(nullptr, true);
    b.GetTransform().SetParent(&a.GetTransform(), false);
    ExpectNear(b.GetTransform().LocalPosition(), {0, 1, 0});
    ExpectNear(b.GetTransform().Position(), {3, 1, 0});
}

TEST_F(TransformTest, ParentingUnderOwnDescendantIsRefused) {
    GameObject& a = scene.CreateObject("a");
    GameObject& b = scene.CreateObject("b", &a.GetTransform());
    // Accepting this would make a loop of parents that a walk to the root could not leave. The
    // refusal must leave both existing links as they were.
    a.GetTransform().SetParent(&b.GetTransform());
    EXPECT_EQ(a.GetTransform().Parent(), nullptr);
    EXPECT_EQ(b.GetTransform().Parent(), &a.GetTransform());
}

TEST_F(TransformTest, LookAtTurnsForwardTowardsThePoint) {
    GameObject& o = scene.CreateObject("o");
    o.GetTransform().SetPosition({1, 0, 1});
    o.GetTransform().LookAt(Vector3{1, 0, 5});
    ExpectNear(o.GetTransform().Forward(), {0, 0, 1});
    // From (1,0,1) the direction is (-4,0,0), so forward becomes -x. The up axis is checked as
    // well, because forward alone would not show an unwanted roll.
    o.GetTransform().LookAt(Vector3{-3, 0, 1});
    ExpectNear(o.GetTransform().Forward(), {-1, 0, 0});
    ExpectNear(o.GetTransform().Up(), {0, 1, 0});
}

TEST_F(TransformTest, FindByPathAndSiblingOrder) {
    GameObject& root = scene.CreateObject("root");
    GameObject& a = scene.CreateObject("a", &root.GetTransform());
    GameObject& b = scene.CreateObject("b", &root.GetTransform());
    scene.CreateObject("deep", &b.GetTransform());
    EXPECT_EQ(root.GetTransform().Find("b/deep")->GetGameObject().Name(), "deep");
    EXPECT_EQ(root.GetTransform().Find("missing"), nullptr);
    // Moving b to index 0 pushes a, which was created first, to index 1.
    b.GetTransform().SetAsFirstSibling();
    EXPECT_EQ(root.GetTransform().GetChild(0), &b.GetTransform());
    EXPECT_EQ(a.GetTransform().GetSiblingIndex(), 1);
}

struct EulerCase {
    Vector3 euler;
};

class EulerRoundTrip : public ::testing::TestWithParam<EulerCase> {};

// Compares rotations and not angle triples, since one rotation can be written in several ways: a
// pitch of -45 may come back as 315, and at a pitch of 90 yaw and roll act about the same axis.
TEST_P(EulerRoundTrip, QuaternionGivesTheSameAnglesBack) {
    const Vector3 e = GetParam().euler;
    const Quaternion q = Quaternion::Euler(e);
    const Quaternion back = Quaternion::Euler(q.EulerAngles());
    EXPECT_LT(Quaternion::Angle(q, back), 0.05f) << e.x << "," << e.y << "," << e.z;
}

// The values include a pitch of 90, where yaw and roll can't be told apart, and 89, just beside
// it.
INSTANTIATE_TEST_SUITE_P(Angles, EulerRoundTrip,
                         ::testing::Values(EulerCase{{0, 0, 0}}, EulerCase{{30, 0, 0}}, EulerCase{{0, 270, 0}},
                                           EulerCase{{10, 20, 30}}, EulerCase{{-45, 120, -10}},
                                           EulerCase{{89, 10, 0}}, EulerCase{{90, 0, 0}},
                                           EulerCase{{0, 0, 180}}));

TEST(QuaternionTest, YawTurnsForwardTowardsRight) {
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), {1, 0, 0});
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), {0, -1, 0});  // pitch down
    const Quaternion half = Quaternion::Slerp(Quaternion::Identity(), Quaternion::Euler(0, 90, 0), 0.5f);
    ExpectNear(half.EulerAngles(), {0, 45, 0}, 1e-3f);
}

}  // namespace
