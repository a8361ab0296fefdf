// Avoiding agents (NavMeshAgent::Avoidance) walk in their surface's crowd: they keep apart where
// plain agents walk through each other, and keep the agent's interface (destination, stopping,
// warps, remaining distance, rebuilt surfaces).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavigationCrowd.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"

using namespace platform;

namespace {

// Ignores y, so a height difference between an agent and its goal does not count as a miss.
float FlatDistance(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// A floor 24 × 12 with a corridor along x through its middle: two walls 10 long (x -5..5) with
// 2.2 m between them, so 1.6 m is walkable once the surface keeps 0.3 from each wall.
class NavigationCrowdTest : public ::testing::Test {
protected:
    // Puts the surface on the root before any collider exists and does not build it, so each test
    // has to call Rebuild before it gives an agent a destination. The floor box is centred at y
    // -0.1 and is 0.2 high, which puts its top at y 0, the height the tests use for positions.
    void SetUp() override {
        root.AddComponent<NavMeshSurface>();
        AddBox("floor", {0, -0.1f, 0}, {24, 0.2f, 12});
        // The wall centres lie at z ±1.35 and the boxes are 0.5 thick, so the inner faces are at
        // ±1.1 and the outer ones at ±1.6.
        for (float side : {-1.0f, 1.0f}) AddBox("wall", {0, 1, side * (1.1f + 0.25f)}, {10, 2, 0.5f});
    }
    void AddBox(const char* name, const Vector3& local, const Vector3& size) {
        // Each box is a child of the root with a local position, so moving the root carries the
        // floor and walls along.
        GameObject& o = scene.CreateObject(name, &root.GetTransform());
        o.GetTransform().SetLocalPosition(local);
        o.AddComponent<BoxCollider>().SetSize(size);
    }
    NavMeshSurface& Surface() { return *root.GetComponent<NavMeshSurface>(); }
    // Places the object before the agent component is added. Agents are not children of the root,
    // so a test that moves the root must move them itself. The speed and radius carry the numbers
    // in the tests: 2.2 m in 60 frames, and 0.7 between the centres of two agents that just touch.
    NavMeshAgent& MakeAgent(const Vector3& position, bool avoidance = true) {
        GameObject& o = scene.CreateObject("customer");
        o.GetTransform().SetPosition(position);
        auto& agent = o.AddComponent<NavMeshAgent>();
        agent.Speed = 2.2f;
        agent.Radius = 0.35f;
        agent.Avoidance = avoidance;
        return agent;
    }
    // Frames until no agent has a path (or the limit); returns how many ran.
    int WalkUntilAllArrived(const std::vector<NavMeshAgent*>& agents, int limit = 900) {
        // A result equal to the limit means somebody was still walking when the frames ran out,
        // which is why callers assert that it is below 900. If nobody has a path at the start, no
        // frame runs and the result is 0.
        int frames = 0;
        auto walking = [&] {
            return std::any_of(agents.begin(), agents.end(), [](NavMeshAgent* a) { return a->HasPath(); });
        };
        for (; walking() && frames < limit; ++frames) engine.StepFrames(1);
        return frames;
    }

    // These three initialise in the order they are declared, and each needs the one before it: the
    // scene comes from the engine and the root from the scene.
    Engine engine;
    Scene& scene = engine.MainScene();
    GameObject& root = scene.CreateObject("club");
};

// One run of the head-on meeting. keepApart picks which bound the closest approach is held to, and
// PrintTo makes gtest show the name in place of the raw bytes.
struct HeadOnCase {
    const char* name;
    bool avoidance;
    bool keepApart;
    friend void PrintTo(const HeadOnCase& c, std::ostream* os) { *os << c.name; }
};

class HeadOnTest : public NavigationCrowdTest, public ::testing::WithParamInterface<HeadOnCase> {};

TEST_P(HeadOnTest, TwoAgentsMeetingInTheCorridor) {
    ASSERT_TRUE(Surface().Rebuild());
    const Vector3 west{-8, 0, 0}, east{8, 0, 0};
    NavMeshAgent& a = MakeAgent(west, GetParam().avoidance);
    NavMeshAgent& b = MakeAgent(east, GetParam().avoidance);
    ASSERT_TRUE(a.SetDestination(east));
    ASSERT_TRUE(b.SetDestination(west));
    // Starts at infinity so that the first frame's distance always replaces it.
    float closest = std::numeric_limits<float>::infinity();
    int frames = 0;
    for (; (a.HasPath() || b.HasPath()) && frames < 900; ++frames) {
        engine.StepFrames(1);
        closest = std::min(closest, FlatDistance(a.GetTransform().Position(), b.GetTransform().Position()));
        for (NavMeshAgent* agent : {&a, &b}) {
            const Vector3 at = agent->GetTransform().Position();
            // The walkable half width is 1.1 - 0.3 = 0.8, and 0.05 is allowed on top. Only |x|
            // below 4.5 is checked, half a metre inside the wall ends at 5, because agents may
            // spread out near the openings.
            ASSERT_FALSE(std::fabs(at.x) < 4.5f && std::fabs(at.z) > 0.85f) << "left the corridor";
        }
    }
    ASSERT_LT(frames, 900) << "they never got through";
    EXPECT_LT(FlatDistance(a.GetTransform().Position(), east), 0.3f);
    EXPECT_LT(FlatDistance(b.GetTransform().Position(), west), 0.3f);
    if (GetParam().keepApart) {
        // The centres of two touching agents are 0.7 apart, so this tolerates 0.15 of overlap. The
        // walkable 1.6 m leaves room for two centres to pass at that distance.
        EXPECT_GT(closest, 0.55f) << "two radii of 0.35 less a little give";
    } else {
        // Both walk the same line towards each other at 4.4 m/s together, about 0.07 m per frame.
        // Sampling once a frame therefore misses the exact meeting by a few centimetres at most,
        // well below 0.2.
        EXPECT_LT(closest, 0.2f) << "plain agents walk through each other";
    }
}

// The plain case is the control: it shows that these two routes really do collide, so the gap in
// the other case comes from avoidance.
INSTANTIATE_TEST_SUITE_P(Kinds, HeadOnTest,
                         ::testing::Values(HeadOnCase{"Plain", false, false},
                                           HeadOnCase{"Avoiding", true, true}),
                         [](const ::testing::TestParamInfo<HeadOnCase>& info) {
                             return std::string(info.param.name);
                         });

// stoppingDistance is both the agent's setting and the distance from the target at which the test
// expects it to end.
struct StopCase {
    const char* name;
    float stoppingDistance;
    friend void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }
};

class CrowdStoppingTest : public NavigationCrowdTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(CrowdStoppingTest, StopsAtItsStoppingDistanceAndCountsTheWayDown) {
    ASSERT_TRUE(Surface().Rebuild());
    NavMeshAgent& agent = MakeAgent({-10, 0, -4});
    agent.StoppingDistance = GetParam().stoppingDistance;
    // Round the west end of the corridor's wall: 2 + 6.6 m or so.
    const Vector3 target{-3, 0, 0};
    ASSERT_TRUE(agent.SetDestination(target));
    // Read before any frame has run, so the path length must be known as soon as SetDestination
    // returns. It is the figure the later reading is compared with.
    const float planned = agent.RemainingDistance();
    EXPECT_GT(planned, 8.0f);
    engine.StepFrames(60);
    EXPECT_NEAR(agent.RemainingDistance(), planned - 2.2f, 0.5f) << "a second at 2.2 m/s, speeding up";
    ASSERT_LT(WalkUntilAllArrived({&agent}), 900);
    EXPECT_NEAR(Vector3::Distance(agent.GetTransform().Position(), target), GetParam().stoppingDistance, 0.1f);
    // Holds for the case that stops one unit short as well: on arrival the path is gone, and the
    // remaining distance is 0 rather than the 1 m still left to the target.
    EXPECT_EQ(agent.RemainingDistance(), 0.0f);
    const Vector3 stoppedAt = agent.GetTransform().Position();
    engine.StepFrames(10);
    // Compared exactly, since an agent that has arrived must not drift at all over the ten frames.
    EXPECT_EQ(agent.GetTransform().Position(), stoppedAt);
    EXPECT_EQ(agent.Velocity(), Vector3::Zero());
}

INSTANTIATE_TEST_SUITE_P(Distances, CrowdStoppingTest,
                         ::testing::Values(StopCase{"AtTheTarget", 0.0f}, StopCase{"OneUnitShort", 1.0f}),
                         [](const ::testing::TestParamInfo<StopCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(NavigationCrowdTest, WarpAndStopHoldAnAvoidingAgentWhereItIsPut) {
    ASSERT_TRUE(Surface().Rebuild());
    NavMeshAgent& agent = MakeAgent({-10, 0, -4});
    ASSERT_TRUE(agent.SetDestination({10, 0, -4}));
    engine.StepFrames(30);
    agent.SetIsStopped(true);
    // One frame runs before the position is noted, so the exact comparison below starts after the
    // stop has had a frame to take hold.
    engine.StepFrames(1);
    const Vector3 held = agent.GetTransform().Position();
    engine.StepFrames(20);
    EXPECT_EQ(agent.GetTransform().Position(), held);
    // Stopping keeps the path, which lets the agent resume further down without a new
    // SetDestination.
    EXPECT_TRUE(agent.HasPath());
    agent.SetIsStopped(false);
    engine.StepFrames(20);
    // Twenty frames at full speed would cover about 0.73 m; 0.3 leaves room for speeding up from a
    // standstill.
    EXPECT_GT(agent.GetTransform().Position().x, held.x + 0.3f) << "walks on";

    ASSERT_TRUE(agent.Warp({8, 0, 4}));
    EXPECT_LT(FlatDistance(agent.GetTransform().Position(), {8, 0, 4}), 0.05f);
    // Unlike a stop, a warp drops the path, so the frames that follow must leave the agent in
    // place.
    EXPECT_FALSE(agent.HasPath());
    const Vector3 placed = agent.GetTransform().Position();
    engine.StepFrames(30);
    EXPECT_LT(FlatDistance(agent.GetTransform().Position(), placed), 0.01f) << "no walk after a warp";
}

TEST_F(NavigationCrowdTest, AgentsJoinTheNewCrowdWhenTheSurfaceIsRebuiltMidWalk) {
    ASSERT_TRUE(Surface().Rebuild());
    NavMeshAgent& a = MakeAgent({-10, 0, -4});
    NavMeshAgent& b = MakeAgent({10, 0, 4});
    ASSERT_TRUE(a.SetDestination({10, 0, -4}));
    ASSERT_TRUE(b.SetDestination({-10, 0, 4}));
    engine.StepFrames(30);
    // The club moves 40 m along and its floor is built again: the agents go with their objects.
    const Vector3 moved{0, 0, 40};
    // The floor is 12 deep, so a shift of 40 leaves no overlap between its old and new places: z
    // -6..6 becomes 34..46.
    root.GetTransform().SetPosition(moved);
    ASSERT_TRUE(Surface().Rebuild());
    for (NavMeshAgent* agent : {&a, &b})
        agent->GetTransform().SetPosition(agent->GetTransform().Position() + moved);
    // The destinations given earlier lie on the old floor, so both agents need new ones, shifted
    // by the same amount.
    ASSERT_TRUE(a.SetDestination(moved + Vector3{10, 0, -4}));
    ASSERT_TRUE(b.SetDestination(moved + Vector3{-10, 0, 4}));
    ASSERT_LT(WalkUntilAllArrived({&a, &b}), 900);
    EXPECT_LT(FlatDistance(a.GetTransform().Position(), moved + Vector3{10, 0, -4}), 0.3f);
    EXPECT_LT(FlatDistance(b.GetTransform().Position(), moved + Vector3{-10, 0, 4}), 0.3f);
    const NavigationCrowd* crowd = NavigationWorld::For(scene).FindCrowd(Surface());
    ASSERT_NE(crowd, nullptr);
    // Each agent must be counted once in the crowd that belongs to the rebuilt surface.
    EXPECT_EQ(crowd->Count(), 2);
}

TEST_F(NavigationCrowdTest, TheCrowdGrowsPastItsFirstSizeKeepingEveryWalk) {
    ASSERT_TRUE(Surface().Rebuild());
    std::vector<NavMeshAgent*> agents;
    std::vector<Vector3> goals;
    // Two rows of 20, a metre apart, south of the corridor, each agent walking 2 m north; the
    // crowd is full after 32 and grows while the first ones walk.
    for (int i = 0; i < 20; ++i) {
        // Goals end at z -3.2 and -2.2, short of the wall's outer face at -1.6, so nobody has to
        // go round it. Goals a metre apart exceed the 0.7 two agents need, so all 40 can stand on
        // theirs at once.
        for (float z : {-5.2f, -4.2f}) {
            NavMeshAgent& agent = MakeAgent({-9.5f + i, 0, z});
            goals.push_back({-9.5f + i, 0, z + 2.0f});
            ASSERT_TRUE(agent.SetDestination(goals.back()));
            agents.push_back(&agent);
            // True exactly once, when the agent that fills the crowd has been added. The frames
            // run here put the first agents in motion before the next one forces the growth.
            if (agents.size() == static_cast<std::size_t>(NavigationCrowd::FIRST_CAPACITY)) engine.StepFrames(10);
        }
    }
    const NavigationCrowd* crowd = NavigationWorld::For(scene).FindCrowd(Surface());
    ASSERT_NE(crowd, nullptr);
    EXPECT_GT(crowd->Capacity(), NavigationCrowd::FIRST_CAPACITY);
    EXPECT_EQ(crowd->Count(), 40);
    ASSERT_LT(WalkUntilAllArrived(agents), 900);
    // goals and agents were filled in step, so index i pairs each agent with its own goal.
    for (std::size_t i = 0; i < agents.size(); ++i)
        EXPECT_LT(FlatDistance(agents[i]->GetTransform().Position(), goals[i]), 0.3f) << i;
}

TEST_F(NavigationCrowdTest, ASwitchedOffAgentLeavesTheCrowdAndRejoinsWhereItsObjectStands) {
    ASSERT_TRUE(Surface().Rebuild());
    NavMeshAgent& agent = MakeAgent({-10, 0, -4});
    ASSERT_TRUE(agent.SetDestination({-10, 0, 4}));
    engine.StepFrames(10);
    const NavigationCrowd* crowd = NavigationWorld::For(scene).FindCrowd(Surface());
    ASSERT_NE(crowd, nullptr);
    // Leaving takes effect at once, with no frame in between. The same crowd pointer is read again
    // after the agent rejoins, so the crowd has to outlive being empty.
    agent.SetEnabled(false);
    EXPECT_EQ(crowd->Count(), 0);
    // Moved through its transform while the agent is off; x 9 is past the wall ends at 5, so the
    // way north from there is clear.
    agent.GetTransform().SetPosition({9, 0, -4});
    agent.SetEnabled(true);
    ASSERT_TRUE(agent.SetDestination({9, 0, 4}));
    EXPECT_EQ(crowd->Count(), 1);
    ASSERT_LT(WalkUntilAllArrived({&agent}), 900);
    EXPECT_LT(FlatDistance(agent.GetTransform().Position(), {9, 0, 4}), 0.3f);
}

}  // namespace
