/*
 * Walks agents over a small floor with a wall and checks route, speed, stopping, warping and
 * switching off. The surface is built from the box colliders under the root and does not follow
 * later changes, so it must be rebuilt after the root moves and before an agent asks for a path.
 * SetDestination finds the path, and the agent then moves only while the engine steps frames. When
 * it arrives it has no path, which is what the walking helper waits for.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/engine/Engine.h"
#include "platform/util/DebugLog.h"

using namespace platform;

namespace {

// Remembers where its object stood after every frame.
class Trail : public Component {
public:
    void LateUpdate() override { Points.push_back(GetTransform().Position()); }
    std::vector<Vector3> Points;
};

// A club floor 20 × 20 (top at the root's height) with a wall across the middle: 8 wide
// (x -4..4), 0.5 deep, 2 high, at local z = 0.
class NavMeshAgentTest : public ::testing::Test {
protected:
    void SetUp() override {
        root.AddComponent<NavMeshSurface>();
        // Centred at -0.1 and 0.2 thick, the floor has its top at exactly 0. The wall, 2 high and
        // centred at 1, stands on it.
        AddBox("floor", {0, -0.1f, 0}, {20, 0.2f, 20});
        AddBox("wall", {0, 1, 0}, {8, 2, 0.5f});
    }
    void AddBox(const char* name, const Vector3& local, const Vector3& size) {
        // A child of the root, so moving the root carries the boxes with it.
        GameObject& o = scene.CreateObject(name, &root.GetTransform());
        o.GetTransform().SetLocalPosition(local);
        o.AddComponent<BoxCollider>().SetSize(size);
    }
    NavMeshSurface& Surface() { return *root.GetComponent<NavMeshSurface>(); }
    NavMeshAgent& MakeAgent(const Vector3& position) {
        // Not a child of the root: the position is in world space, and moving the root leaves the
        // agent where it is.
        GameObject& o = scene.CreateObject("customer");
        o.GetTransform().SetPosition(position);
        auto& agent = o.AddComponent<NavMeshAgent>();
        agent.Speed = 4.0f;
        return agent;
    }
    // Frames until the agent has no path (or the limit), returning how many ran.
    int WalkUntilArrived(NavMeshAgent& agent, int limit = 600) {
        // A result equal to the limit counts as not arrived, so callers check that it is below
        // 600. That is 10 s, enough for 40 units at speed 4.
        int frames = 0;
        while (agent.HasPath() && frames < limit) {
            engine.StepFrames(1);
            ++frames;
        }
        return frames;
    }

    // The order matters: scene refers into the engine, and root is created in the scene.
    Engine engine;
    Scene& scene = engine.MainScene();
    GameObject& root = scene.CreateObject("club");
};

TEST_F(NavMeshAgentTest, WalksAroundTheWallOnASurfaceRebuiltAfterTheRootMoved) {
    // Built at the origin first, so that moving the root leaves a surface that is out of date.
    ASSERT_TRUE(Surface().Rebuild());
    const Vector3 moved{30, 2, 10};
    root.GetTransform().SetPosition(moved);
    NavMeshAgent& agent = MakeAgent(moved + Vector3{1, 0, -5});
    {
        DebugLogCapture capture;
        // The old surface reaches from x -10 to 10, while the agent and its target now stand near
        // x = 30.
        EXPECT_FALSE(agent.SetDestination(moved + Vector3{0, 0, 5}))
            << "the old surface is still at the old place";
    }
    ASSERT_TRUE(Surface().Rebuild());
    auto& trail = agent.GetGameObject().AddComponent<Trail>();
    const Vector3 target = moved + Vector3{0, 0, 5};
    ASSERT_TRUE(agent.SetDestination(target));
    EXPECT_EQ(agent.PathStatus(), NavMeshPathStatus::Complete);
    // The nearer end of the wall is at x = 4. The two legs past it are about 5.8 and 6.4 long,
    // 12.2 in all.
    EXPECT_GT(agent.RemainingDistance(), 11.0f) << "the way round is longer than the straight 10";

    const int frames = WalkUntilArrived(agent);
    ASSERT_LT(frames, 600) << "never arrived";
    EXPECT_LT(Vector3::Distance(agent.GetTransform().Position(), target), 0.3f);
    EXPECT_TRUE(std::all_of(trail.Points.begin(), trail.Points.end(), [&](const Vector3& p) {
        // Subtracting the offset is enough to get back to the root's own space, because the root
        // was moved but not turned.
        const Vector3 local = p - moved;
        // The wall (4 × 0.25 half size) grown by a tenth: the agent keeps clear of it.
        return !(std::fabs(local.x) < 4.1f && std::fabs(local.z) < 0.35f);
    })) << "walked through the wall";
    // Picks the point farthest sideways from the root and keeps its sign, so passing either end of
    // the wall is accepted. It needs at least one recorded point, which a walk of one frame gives.
    const float widest = std::max_element(trail.Points.begin(), trail.Points.end(),
                                          [&](const Vector3& a, const Vector3& b) {
                                              return std::fabs(a.x - moved.x) < std::fabs(b.x - moved.x);
                                          })
                             ->x -
                         moved.x;
    EXPECT_GT(std::fabs(widest), 4.0f) << "went round an end of the wall";
    EXPECT_NEAR(agent.GetTransform().Position().y, moved.y, 0.1f) << "stays on the floor's top";
}

TEST_F(NavMeshAgentTest, WalksAtItsSpeedAndFacesTheWayItGoes) {
    ASSERT_TRUE(Surface().Rebuild());
    NavMeshAgent& agent = MakeAgent({-6, 0, -5});
    // At x = -6 the line passes beyond the wall's end at -4, so the path is straight and distance
    // can be read from z alone.
    ASSERT_TRUE(agent.SetDestination({-6, 0, -1}));
    engine.StepFrames(30);  // 0.5 s at 4 units per second
    // Half a second at speed 4 is 2 units, from -5 to -3.
    EXPECT_NEAR(agent.GetTransform().Position().z, -3.0f, 0.1f);
    EXPECT_NEAR(agent.Velocity().z, 4.0f, 0.1f);
    EXPECT_GT(agent.GetTransform().Forward().z, 0.99f);
}

struct StopCase {
    const char* name;
    float stoppingDistance;
    // GoogleTest finds this function through the argument's type and prints the case's name in
    // messages instead of its raw bytes.
    friend void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }
};

// Joins the floor fixture with the parameter interface, as TEST_P needs one class that has both.
class StoppingTest : public NavMeshAgentTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StoppingTest, StopsAtItsStoppingDistanceFromTheEnd) {
    ASSERT_TRUE(Surface().Rebuild());
    NavMeshAgent& agent = MakeAgent({-6, 0, -6});
    agent.StoppingDistance = GetParam().stoppingDistance;
    const Vector3 target{-6, 0, -2};
    ASSERT_TRUE(agent.SetDestination(target));
    // The path is 4 units long. With a stopping distance of 1 the agent must halt near z = -3, and
    // having stopped short it must also drop its path.
    ASSERT_LT(WalkUntilArrived(agent), 600);
    EXPECT_NEAR(Vector3::Distance(agent.GetTransform().Position(), target), GetParam().stoppingDistance,
                0.1f);
    const Vector3 stoppedAt = agent.GetTransform().Position();
    // Ten more frames must not move it at all: the position is compared exactly, so slow drift
    // would fail.
    engine.StepFrames(10);
    EXPECT_EQ(agent.GetTransform().Position(), stoppedAt);
    EXPECT_EQ(agent.Velocity(), Vector3::Zero());
}

INSTANTIATE_TEST_SUITE_P(Distances, StoppingTest,
                         ::testing::Values(StopCase{"AtTheTarget", 0.0f}, StopCase{"OneUnitShort", 1.0f}),
                         [](const ::testing::TestParamInfo<StopCase>& info) {
                             // Becomes the end of the test's name, so each case name must be
                             // unique and hold only letters, digits or underscores.
                             return std::string(info.param.name);
                         });

TEST_F(NavMeshAgentTest, WarpPlacesTheAgentAtOnceWithoutWalking) {
    ASSERT_TRUE(Surface().Rebuild());
    NavMeshAgent& agent = MakeAgent({-6, 0, -5});
    ASSERT_TRUE(agent.SetDestination({6, 0, 5}));
    // Ten frames put the agent in the middle of a walk, so the warp has a path to drop.
    engine.StepFrames(10);
    ASSERT_TRUE(agent.Warp({5, 0, 7}));
    // At once, before any frame runs, and it stays there: the walk was dropped.
    EXPECT_NEAR(Vector3::Distance(agent.GetTransform().Position(), {5, 0, 7}), 0.0f, 0.1f);
    EXPECT_FALSE(agent.HasPath());
    const Vector3 placed = agent.GetTransform().Position();
    engine.StepFrames(30);
    // An exact comparison: if the old path were still followed, 30 frames would carry the agent
    // away.
    EXPECT_EQ(agent.GetTransform().Position(), placed);
}

TEST_F(NavMeshAgentTest, WarpOffEverySurfaceIsRefused) {
    ASSERT_TRUE(Surface().Rebuild());
    NavMeshAgent& agent = MakeAgent({-6, 0, -5});
    DebugLogCapture capture;
    // Far outside the floor, which ends at 10. A refused warp returns false, logs the reason and
    // leaves the agent in place.
    EXPECT_FALSE(agent.Warp({100, 0, 100}));
    EXPECT_TRUE(capture.Contains("no navigation surface"));
    EXPECT_NEAR(agent.GetTransform().Position().x, -6.0f, 1e-4f);
}

TEST_F(NavMeshAgentTest, SwitchedOffAgentStopsAndStartsAgainWhereItsObjectStands) {
    ASSERT_TRUE(Surface().Rebuild());
    NavMeshAgent& agent = MakeAgent({-6, 0, -5});
    ASSERT_TRUE(agent.SetDestination({-6, 0, 5}));
    engine.StepFrames(10);
    agent.SetEnabled(false);
    // Read after the switch, so the frames below must add no movement. Switching off also drops
    // the path instead of keeping it for later.
    const Vector3 held = agent.GetTransform().Position();
    engine.StepFrames(10);
    EXPECT_EQ(agent.GetTransform().Position(), held);
    EXPECT_FALSE(agent.HasPath());

    // Moved while the agent is off: once on again it must start from its object's new place, not
    // from where it last walked.
    agent.GetTransform().SetPosition({7, 0, 6});
    agent.SetEnabled(true);
    ASSERT_TRUE(agent.SetDestination({7, 0, 8}));
    ASSERT_LT(WalkUntilArrived(agent), 600);
    EXPECT_LT(Vector3::Distance(agent.GetTransform().Position(), {7, 0, 8}), 0.3f);
}

TEST_F(NavMeshAgentTest, SurfaceWithoutGeometryIsEmptyAndLogged) {
    // A separate object with no colliders beneath it; the floor and wall under the other root do
    // not count for its surface.
    GameObject& empty = scene.CreateObject("empty");
    auto& surface = empty.AddComponent<NavMeshSurface>();
    DebugLogCapture capture;
    EXPECT_FALSE(surface.Rebuild());
    EXPECT_FALSE(surface.HasNavMesh());
    EXPECT_TRUE(capture.Contains("the surface is empty"));
}

}  // namespace
