/*
 * Drops and walks a capsule character through a small static scene and checks where it ends up.
 * The fixture builds the floor and wall, and each test places the character before running the
 * engine. Two routes drive it: a component that calls Move with a displacement on every update, or
 * the test body calling SimpleMove or Move itself. Results are read back from the transform, the
 * grounded state and the collision flags, so tolerances allow for a small contact gap.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "PhysicsTestSupport.h"
#include "platform/physics/CharacterController.h"

using namespace platform;
using namespace platform::testing;

namespace {

// Walks the controller as the overdog does: (gravity + direction × speed) × frame time.
class Walker : public Component {
public:
    explicit Walker(const Vector3& velocity) : mVelocity(velocity) {}
    void Update() override {
        auto* controller = GetGameObject().GetComponent<CharacterController>();
        // Gravity is added as a plain velocity and is not accumulated over frames, so the fall has
        // constant speed. It also presses the capsule onto the floor on each update, which keeps
        // it grounded while walking.
        const Vector3 gravity = PhysicsWorld::For(GetScene()).Gravity();
        LastFlags = controller->Move((gravity + mVelocity) * GetEngine().GetTime().DeltaTime());
    }
    // Overwritten on each update, so a test sees the contacts of the last move and not a history.
    unsigned LastFlags = 0;

private:
    Vector3 mVelocity;
};

// A floor at y = 0 and a wall whose face is the plane x = 2.
class CharacterControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Boxes are placed by their centre: -0.5 plus half the height of 1 puts the floor's top at
        // 0, and 2.5 minus half the width of 1 puts the wall's face at 2.
        MakeBox(scene, "floor", {0, -0.5f, 0}, {40, 1, 40});
        MakeBox(scene, "wall", {2.5f, 1, 0}, {1, 2, 40});
    }
    CharacterController& MakeDog(const Vector3& position) {
        GameObject& dog = scene.CreateObject("dog");
        dog.GetTransform().SetPosition(position);
        auto& controller = dog.AddComponent<CharacterController>();
        controller.SetHeight(2.0f);
        controller.SetRadius(0.5f);
        // With height 2, a centre at 1 puts the capsule's bottom at the object's origin, so the
        // object's y reads directly as the height of its feet.
        controller.SetCenter({0, 1, 0});
        return controller;
    }
    Engine engine;
    // Bound from the engine, so it has to be declared after it.
    Scene& scene = engine.MainScene();
};

TEST_F(CharacterControllerTest, StandsOnTheFloorUnderGravity) {
    CharacterController& dog = MakeDog({0, 0.5f, 0});
    dog.GetGameObject().AddComponent<Walker>(Vector3{0, 0, 0});
    engine.AdvanceSeconds(1.0);
    EXPECT_TRUE(dog.IsGrounded());
    EXPECT_NEAR(dog.GetTransform().Position().y, 0.0f, 0.02f);
}

TEST_F(CharacterControllerTest, SimpleMoveFallsOntoTheFloorThenWalksAtItsSpeed) {
    CharacterController& dog = MakeDog({-5, 3, 0});
    for (int i = 0; i < 60; ++i) {
        // SimpleMove takes a speed, not a displacement, and brings its own gravity: a zero
        // argument still takes the character down from y = 3. It is called once per frame.
        dog.SimpleMove({0, 0, 0});
        engine.StepFrames(1);
    }
    ASSERT_TRUE(dog.IsGrounded());
    EXPECT_NEAR(dog.GetTransform().Position().y, 0.0f, 0.02f);
    for (int i = 0; i < 30; ++i) {
        dog.SimpleMove({0, 5, 2});  // the upward part is ignored
        engine.StepFrames(1);
    }
    // 30 frames at 60 per second are 0.5 s, and 0.5 s at 2 units per second gives z = 1.
    EXPECT_NEAR(dog.GetTransform().Position().z, 1.0f, 0.05f);
    EXPECT_NEAR(dog.GetTransform().Position().y, 0.0f, 0.02f);
    EXPECT_NEAR(dog.Velocity().z, 2.0f, 0.05f);
}

struct WallCase {
    const char* name;
    Vector3 velocity;
    float expectedZ;  // after 2 s
    friend void PrintTo(const WallCase& c, std::ostream* os) { *os << c.name; }
};

class WallTest : public CharacterControllerTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(WallTest, StopsAtTheWallAndSlidesAlongIt) {
    CharacterController& dog = MakeDog({0, 0.01f, 0});
    auto& walker = dog.GetGameObject().AddComponent<Walker>(GetParam().velocity);
    // At 3 units per second the capsule touches the wall after 0.5 s, so for the remaining 1.5 s
    // it keeps pushing. Unblocked it would reach x = 6.
    engine.AdvanceSeconds(2.0);
    const Vector3 p = dog.GetTransform().Position();
    EXPECT_NEAR(p.x, 2.0f - 0.5f, 0.03f) << "the capsule's side rests against the wall";
    EXPECT_NEAR(p.z, GetParam().expectedZ, 0.1f);
    EXPECT_NEAR(p.y, 0.0f, 0.03f);
    // The flags are a bit mask, so the side bit is tested alone; the floor contact may set others
    // in the same move.
    EXPECT_TRUE(walker.LastFlags & CharacterController::COLLIDED_SIDES);
    EXPECT_TRUE(dog.IsGrounded());
}

INSTANTIATE_TEST_SUITE_P(Walks, WallTest,
                         ::testing::Values(WallCase{"StraightIntoIt", {3, 0, 0}, 0.0f},
                                           // The sideways part of the walk goes on in full along the wall.
                                           WallCase{"Diagonally", {3, 0, 2}, 4.0f}),
                         [](const ::testing::TestParamInfo<WallCase>& info) {
                             // The name becomes part of the test's name, where GoogleTest accepts
                             // no spaces or punctuation and needs each one to be unique.
                             return std::string(info.param.name);
                         });

struct SlopeCase {
    const char* name;
    float degrees;
    bool climbs;
    friend void PrintTo(const SlopeCase& c, std::ostream* os) { *os << c.name; }
};

class SlopeTest : public CharacterControllerTest, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(SlopeTest, ClimbsOnlySlopesWithinItsLimit) {
    // A long slab rising towards +z from the floor at z = 0.
    GameObject& ramp = MakeBox(scene, "ramp", {0, 0, 0}, {4, 0.2f, 20});
    const float a = GetParam().degrees * 3.14159265f / 180.0f;
    // The centre lies 5 units up the slope from the origin and the slab is 20 long, so it runs
    // from 5 units below the floor line to 15 above it. The buried end leaves no step at the foot.
    ramp.GetTransform().SetPosition({0, 5 * std::sin(a), 5 * std::cos(a)});
    // A negative pitch lifts the +z end, matching the centre computed above.
    ramp.GetTransform().SetEulerAngles({-GetParam().degrees, 0, 0});
    CharacterController& dog = MakeDog({0, 0.01f, -3});
    dog.GetGameObject().AddComponent<Walker>(Vector3{0, 0, 3});
    // One second covers the 3 units to the ramp, leaving two for the climb. At 20° another 6 units
    // along z would rise about 2.2, well over the bound of 1.
    engine.AdvanceSeconds(3.0);
    if (GetParam().climbs)
        EXPECT_GT(dog.GetTransform().Position().y, 1.0f);
    else
        EXPECT_LT(dog.GetTransform().Position().y, 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Slopes, SlopeTest,
                         ::testing::Values(SlopeCase{"Gentle", 20.0f, true},
                                           SlopeCase{"TooSteep", 60.0f, false}),
                         [](const ::testing::TestParamInfo<SlopeCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(CharacterControllerTest, PushedOutOfAColliderItWasPlacedIn) {
    CharacterController& dog = MakeDog({1.8f, 0.01f, 0});  // half inside the wall
    // The capsule reaches x = 2.3, 0.3 past the wall's face. The move has no sideways part, so the
    // shift back to 1.5 has to come from resolving the overlap.
    dog.Move({0, -0.01f, 0});
    EXPECT_LE(dog.GetTransform().Position().x, 1.5f + 0.02f);
}

TEST_F(CharacterControllerTest, DisabledControllerDoesNotMove) {
    CharacterController& dog = MakeDog({0, 0.01f, 0});
    dog.SetEnabled(false);
    // Nothing stands in the way of this step, since the capsule's side would only reach x = 1.5.
    // The disabled state alone must hold it back.
    EXPECT_EQ(dog.Move({1, 0, 0}), CharacterController::COLLIDED_NONE);
    EXPECT_FLOAT_EQ(dog.GetTransform().Position().x, 0.0f);
}

}  // namespace
