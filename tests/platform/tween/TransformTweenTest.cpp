/*
 * Plays transform tweens on the fixture's box, or on a child of it, and checks position, rotation
 * and scale partway and after the end. Rotations are compared by the angle between quaternions,
 * because different Euler angles can describe the same rotation. Checks of a final pose advance a
 * little past the duration, so they look at a finished tween and do not depend on the exact last
 * frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/tween/TweenTestFixture.h"

using namespace platform;
using platform::testing::AngleBetween;
using platform::testing::TweenFixture;

namespace {

class TransformTweenTest : public TweenFixture {};

struct RotateCase {
    const char* name;
    Vector3 start;
    Vector3 end;
    RotateMode mode;
    // The pose at half time is what tells the modes apart, since both end in the same rotation.
    // From 350 to 10 degrees, Fast goes up through 360 and is at 0 halfway, while FastBeyond360
    // counts down through 180.
    Vector3 expectedAtHalf;
};

class TransformRotateTweenTest : public TweenFixture, public ::testing::WithParamInterface<RotateCase> {};

TEST_P(TransformRotateTweenTest, TurnsTheWayTheModeSays) {
    const RotateCase& c = GetParam();
    boxTransform.SetEulerAngles(c.start);
    TransformTween::Rotate(boxTransform, c.end, 1.0f, c.mode).SetEase(Ease::Linear);
    engine.AdvanceSeconds(0.5);
    EXPECT_LT(AngleBetween(boxTransform.Rotation(), Quaternion::Euler(c.expectedAtHalf)), 0.05f);
    engine.AdvanceSeconds(0.6);
    EXPECT_LT(AngleBetween(boxTransform.Rotation(), Quaternion::Euler(c.end)), 0.05f);
}

// In the last row each axis takes its own short way: x goes from 10 to 30 and is at 20 halfway, z
// goes from 340 up to 20 and is at 360, the same as 0.
INSTANTIATE_TEST_SUITE_P(
    Modes, TransformRotateTweenTest,
    ::testing::Values(
        RotateCase{"FastCrossesZeroTheShortWay", {0, 350, 0}, {0, 10, 0}, RotateMode::Fast, {0, 0, 0}},
        RotateCase{
            "BeyondTakesTheAnglesAsNumbers", {0, 350, 0}, {0, 10, 0}, RotateMode::FastBeyond360, {0, 180, 0}},
        RotateCase{"BeyondMakesAWholeTurn", {0, 0, 0}, {0, 360, 0}, RotateMode::FastBeyond360, {0, 180, 0}},
        RotateCase{"FastDoesNotTurnForAWholeTurn", {0, 0, 0}, {0, 360, 0}, RotateMode::Fast, {0, 0, 0}},
        RotateCase{"FastTurnsEachAxis", {10, 0, 340}, {30, 0, 20}, RotateMode::Fast, {20, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformTweenTest, IncrementalBeyond360LoopsKeepASawBladeSpinning) {
    TransformTween::Rotate(boxTransform, {-15, 0, 0}, 0.1f, RotateMode::FastBeyond360)
        .SetLoops(-1, LoopType::Incremental);
    for (int turn = 1; turn <= 30; ++turn) {
        engine.StepFrames(6);  // 0.1 s
        // Each loop starts where the one before ended, so landing just before or just after a loop
        // boundary gives the same angle. Thirty loops add up to -450 degrees, which takes the
        // blade past a full turn.
        ASSERT_LT(AngleBetween(boxTransform.Rotation(), Quaternion::Euler(-15.0f * turn, 0, 0)), 0.1f)
            << "after " << turn << " loops";
    }
    engine.StepFrames(3);  // half a loop more, on the default OutQuad ease: 0.75 of the next 15 degrees
    EXPECT_LT(AngleBetween(boxTransform.Rotation(), Quaternion::Euler(-450.0f - 11.25f, 0, 0)), 0.1f);
}

struct JumpCase {
    const char* name;
    Ease ease;
    int jumps;
    // Seconds after the start; a time above 1 looks at the box after it has landed.
    double at;
    Vector3 expected;  // jumping from the origin to (4, 1, 0), 2 high, in 1 s
};

class TransformJumpTweenTest : public TweenFixture, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(TransformJumpTweenTest, HopsAboveTheStraightLine) {
    const JumpCase& c = GetParam();
    // The height is the straight line plus the hop. One linear jump at 0.5 s has 0.5 from the line
    // and the full 2 from the hop, so y is 2.5; two jumps at 0.5 s are between hops, so only the
    // 0.5 remains.
    TransformTween::Jump(boxTransform, {4, 1, 0}, 2.0f, c.jumps, 1.0f).SetEase(c.ease);
    engine.AdvanceSeconds(c.at);
    const Vector3 p = boxTransform.Position();
    EXPECT_NEAR(p.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(p.y, c.expected.y, 1e-3f);
    EXPECT_NEAR(p.z, c.expected.z, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Jumps, TransformJumpTweenTest,
    ::testing::Values(JumpCase{"OneJumpPeaksAtTheMiddle", Ease::Linear, 1, 0.5, {2, 2.5f, 0}},
                      JumpCase{"TwoJumpsPeakAtAQuarter", Ease::Linear, 2, 0.25, {1, 2.25f, 0}},
                      JumpCase{"TwoJumpsTouchTheLineBetween", Ease::Linear, 2, 0.5, {2, 0.5f, 0}},
                      // OutQuad at half time is 0.75 of the way: x 3, line 0.75, hop 2 * OutQuad(0.5).
                      JumpCase{"TheEaseShapesTheWholeJump", Ease::OutQuad, 1, 0.5, {3, 2.25f, 0}},
                      JumpCase{"LandsOnTheEnd", Ease::OutQuad, 3, 1.1, {4, 1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ShortcutCase {
    const char* name;
    std::function<TweenHandle(Transform&)> make;  // on a child at local (1, 2, 3) of a parent at (10, 0, 0)
    // Position and scale are both checked in each case, so a tween that also disturbs the other
    // one fails.
    Vector3 expectedLocalPosition;
    Vector3 expectedLocalScale;
};

class TransformTweenShortcutTest : public TweenFixture, public ::testing::WithParamInterface<ShortcutCase> {};

TEST_P(TransformTweenShortcutTest, DrivesTheRightChannel) {
    // The parent stands away from the origin so that world and local positions differ: a world
    // move to x 12 must end at local x 12 - 10 = 2, while a local move ends at the numbers it was
    // given.
    boxTransform.SetPosition({10, 0, 0});
    Transform& child = scene.CreateObject("Child", &boxTransform).GetTransform();
    child.SetLocalPosition({1, 2, 3});
    // The returned handle is dropped, and the tween plays on without it.
    GetParam().make(child);
    engine.AdvanceSeconds(1.1);
    EXPECT_LT((child.LocalPosition() - GetParam().expectedLocalPosition).Magnitude(), 1e-4f);
    EXPECT_LT((child.LocalScale() - GetParam().expectedLocalScale).Magnitude(), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Shortcuts, TransformTweenShortcutTest,
    ::testing::Values(ShortcutCase{"MoveIsInTheWorld",
                                   [](Transform& t) {
                                       return TransformTween::Move(t, {12, 0, 0}, 1.0f);
                                   },
                                   {2, 0, 0},
                                   {1, 1, 1}},
                      ShortcutCase{"MoveYKeepsTheOtherAxes",
                                   [](Transform& t) { return TransformTween::MoveY(t, 5.0f, 1.0f); },
                                   {1, 5, 3},
                                   {1, 1, 1}},
                      ShortcutCase{"LocalMoveIsUnderTheParent",
                                   [](Transform& t) {
                                       return TransformTween::LocalMove(t, {0, 0, 1}, 1.0f);
                                   },
                                   {0, 0, 1},
                                   {1, 1, 1}},
                      ShortcutCase{"LocalMoveZKeepsTheOtherAxes",
                                   [](Transform& t) { return TransformTween::LocalMoveZ(t, -1.0f, 1.0f); },
                                   {1, 2, -1},
                                   {1, 1, 1}},
                      ShortcutCase{"ScaleUniform",
                                   [](Transform& t) { return TransformTween::Scale(t, 0.0f, 1.0f); },
                                   {1, 2, 3},
                                   {0, 0, 0}},
                      ShortcutCase{"ScalePerAxis",
                                   [](Transform& t) {
                                       return TransformTween::Scale(t, {1, 2, 3}, 1.0f);
                                   },
                                   {1, 2, 3},
                                   {1, 2, 3}},
                      ShortcutCase{"LocalJumpLandsUnderTheParent",
                                   [](Transform& t) {
                                       return TransformTween::LocalJump(t, {0, 0, 0}, 0.5f, 1, 1.0f);
                                   },
                                   {0, 0, 0},
                                   {1, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformTweenTest, QuaternionRotationsFollowTheShortArc) {
    // Linear ease turns at a constant rate along the arc, so half the time gives half the angle,
    // 45 of 90 degrees.
    TransformTween::RotateQuaternion(boxTransform, Quaternion::AngleAxis(90, Vector3::Up()), 1.0f)
        .SetEase(Ease::Linear);
    engine.AdvanceSeconds(0.5);
    EXPECT_LT(AngleBetween(boxTransform.Rotation(), Quaternion::AngleAxis(45, Vector3::Up())), 0.05f);
}

TEST_F(TransformTweenTest, LookAtTurnsTheForwardAxisTowardsThePoint) {
    // Seen from here the point lies straight along the x axis. Away from the origin, a turn that
    // took the point itself as the direction would face (3, 0, 5) and fail.
    boxTransform.SetPosition({0, 0, 5});
    TransformTween::LookAt(boxTransform, {3, 0, 5}, 0.5f);
    engine.AdvanceSeconds(0.6);
    EXPECT_LT((boxTransform.Forward() - Vector3::Right()).Magnitude(), 1e-3f);
}

}  // namespace
