/*
 * Checks the easing curves as plain functions first, at known points, at both ends and at the
 * joints of the bounce, and then through running tweens that pick up the default ease.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/tween/Ease.h"
#include "platform/tween/TweenTestFixture.h"

using namespace platform;

namespace {

// One sample of a curve: at the time fraction t, from 0 to 1, the eased value should be expected.
struct EasePoint {
    Ease ease;
    float t;
    float expected;
};

class EaseAtKnownPointsTest : public ::testing::TestWithParam<EasePoint> {};

TEST_P(EaseAtKnownPointsTest, MatchesTheCurve) {
    const EasePoint& p = GetParam();
    EXPECT_NEAR(EaseCurves::Evaluate(p.ease, p.t), p.expected, 1e-5f)
        << "ease #" << static_cast<int>(p.ease) << " at t=" << p.t;
}

// InOutQuad and InOutBack are sampled once in each half, as the halves use different formulas:
// InOutQuad gives 2 * 0.25^2 = 0.125 at 0.25 and the mirrored 1 - 0.125 = 0.875 at 0.75.
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseAtKnownPointsTest,
    ::testing::Values(
        EasePoint{Ease::Linear, 0.3f, 0.3f}, EasePoint{Ease::InQuad, 0.5f, 0.25f},
        EasePoint{Ease::OutQuad, 0.5f, 0.75f}, EasePoint{Ease::InOutQuad, 0.25f, 0.125f},
        EasePoint{Ease::InOutQuad, 0.75f, 0.875f}, EasePoint{Ease::OutCubic, 0.5f, 0.875f},
        EasePoint{Ease::InSine, 0.5f, 0.29289322f}, EasePoint{Ease::OutSine, 0.5f, 0.70710678f},
        EasePoint{Ease::InExpo, 0.5f, 0.03125f}, EasePoint{Ease::OutExpo, 0.5f, 0.96875f},
        EasePoint{Ease::InOutExpo, 0.25f, 0.015625f}, EasePoint{Ease::InCirc, 0.5f, 0.13397460f},
        // Back overshoots by the classic 1.70158.
        EasePoint{Ease::OutBack, 0.5f, 1.0876975f}, EasePoint{Ease::InBack, 0.5f, -0.0876975f},
        EasePoint{Ease::InOutBack, 0.25f, -0.0996818f}, EasePoint{Ease::InOutBack, 0.75f, 1.0996818f},
        EasePoint{Ease::OutElastic, 0.1f, 1.25f}, EasePoint{Ease::OutBounce, 0.5f, 0.765625f},
        // The third and fourth bounces: 7.5625 (t - c)^2 + floor.
        EasePoint{Ease::OutBounce, 0.8f, 0.94f}, EasePoint{Ease::OutBounce, 0.95f, 0.9845312f}));

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Going by the table's size covers a new curve without a change here, as long as the Ease
    // values count up from 0 in step with the table.
    for (std::size_t i = 0; i < EaseCurves::TABLE.size(); ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_NEAR(EaseCurves::Evaluate(ease, 0.0f), 0.0f, 1e-5f) << "ease #" << i;
        EXPECT_NEAR(EaseCurves::Evaluate(ease, 1.0f), 1.0f, 1e-5f) << "ease #" << i;
    }
}

TEST(EaseTest, OutBounceTouchesOneWhereItsBouncesMeet) {
    // Each bounce lands on 1 and the next leaves from there: just before and just after a joint
    // the curve is within its steepest slope (5.5) times the step of 1, on both sides.
    constexpr float STEP = 1e-4f;
    for (float joint : {1.0f / 2.75f, 2.0f / 2.75f, 2.5f / 2.75f}) {
        EXPECT_NEAR(EaseCurves::OutBounce(joint), 1.0f, 1e-5f) << "at " << joint;
        // A slope of 5.5 over a step of 0.0001 moves the curve by at most 0.00055, which fits the
        // tolerance of 0.001.
        EXPECT_NEAR(EaseCurves::OutBounce(joint - STEP), 1.0f, 1e-3f) << "before " << joint;
        EXPECT_NEAR(EaseCurves::OutBounce(joint + STEP), 1.0f, 1e-3f) << "after " << joint;
    }
}

TEST(EaseTest, OutBackRisesAboveOneBeforeSettling) {
    float highest = 0.0f;
    // With the overshoot 1.70158 the peak is about 1.10, and 101 samples come close enough to find
    // it.
    for (int i = 0; i <= 100; ++i) highest = std::fmax(highest, EaseCurves::OutBack(i / 100.0f));
    EXPECT_GT(highest, 1.09f);
    EXPECT_LT(highest, 1.11f);
}

class EaseTweenTest : public platform::testing::TweenFixture {};

TEST_F(EaseTweenTest, TweensWithoutAnEaseUseTheDefaultOutQuadUntilItIsChanged) {
    // Half of a one-second tween to 1 gives 1 - 0.5^2 = 0.75 with OutQuad.
    TweenValue(1.0f, 1.0f);
    engine.AdvanceSeconds(0.5);
    EXPECT_NEAR(value, 0.75f, 1e-4f) << "OutQuad at half time";

    // The second tween starts after the change and drives another value. Linear gives 0.5 at half
    // time where OutQuad would give 0.75, so the two defaults cannot be confused.
    tweens.SetDefaultEase(Ease::Linear);
    TweenOther(1.0f, 1.0f);
    engine.AdvanceSeconds(0.5);
    EXPECT_NEAR(other, 0.5f, 1e-4f);
}

}  // namespace
