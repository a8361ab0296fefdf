/*
 * Checks the general helpers that step through enum members, bring angles into half turns, compare
 * lists and pick random points. Exact results are compared where the input decides them. The
 * random points are instead tested against the limits they must keep, with one generator of fixed
 * seed passed to every call.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/Enums.h"
#include "core/Utilities.h"

namespace {

TEST(UtilitiesTest, NextVisitsEveryDeclaredMemberAndWraps) {
    EXPECT_EQ(Utilities::Next(DirtType::Clean), DirtType::Level1);
    EXPECT_EQ(Utilities::Next(DirtType::Level3), DirtType::MAX);
    EXPECT_EQ(Utilities::Next(DirtType::MAX), DirtType::Clean);
    // Declaration order, not value order: Default (-1) comes after topuz_sac (7), then MAX (8).
    EXPECT_EQ(Utilities::Next(HairType::topuz_sac), HairType::Default);
    EXPECT_EQ(Utilities::Next(HairType::Default), HairType::MAX);
    EXPECT_EQ(Utilities::Next(HairType::MAX), HairType::bagli_sac);
    EXPECT_EQ(Utilities::Next(BodyPartSize::Large), BodyPartSize::MAX);
    EXPECT_EQ(Utilities::Next(SkinUpdate::Decrease), SkinUpdate::Increase);
    EXPECT_EQ(Utilities::Next(static_cast<DirtType>(42)), DirtType::Clean) << "undeclared steps to the first";
}

TEST(UtilitiesTest, NextRefusesAValueThatIsNotAnEnumeration) {
    try {
        // A double compiles here, so the refusal comes at run time and its message carries the
        // type's name. FAIL catches the case where nothing is thrown.
        Utilities::Next(3.5);
        FAIL() << "expected a refusal";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Argument double is not an Enum");
    }
}

struct AngleCase {
    float input;
    float expected;
};

class ConvertToAngle180Test : public ::testing::TestWithParam<AngleCase> {};

TEST_P(ConvertToAngle180Test, BringsTheAngleIntoHalfTurns) {
    EXPECT_FLOAT_EQ(Utilities::ConvertToAngle180(GetParam().input), GetParam().expected);
}

// Whole turns are added or removed until the angle lies between -180 and 180: 540 - 360 = 180,
// -190 + 360 = 170 and -725 + 720 = -5. Both ends stay as they are, so 180 and -180 are not
// merged.
INSTANTIATE_TEST_SUITE_P(Angles, ConvertToAngle180Test,
                         ::testing::Values(AngleCase{540, 180}, AngleCase{-190, 170}, AngleCase{190, -170},
                                           AngleCase{180, 180}, AngleCase{-180, -180}, AngleCase{360, 0},
                                           AngleCase{720, 0}, AngleCase{-725, -5}, AngleCase{45, 45}));

TEST(UtilitiesTest, ClampWithin180AngleNormalisesThenClamps) {
    float angle = 350.0f;  // -10
    // The angle is changed in place. 350 first becomes -10 and is then raised to -5; clamping
    // without that step would give 5.
    Utilities::ClampWithin180Angle(angle, -5.0f, 5.0f);
    EXPECT_FLOAT_EQ(angle, -5.0f);
    angle = 370.0f;  // 10
    Utilities::ClampWithin180Angle(angle, -45.0f, 45.0f);
    EXPECT_FLOAT_EQ(angle, 10.0f);
}

TEST(UtilitiesTest, SameWithComparesCountsAndMembership) {
    // The lists contain duplicates to show that the comparison has a direction and is weaker than
    // equality: only the elements of the first list are looked up in the second.
    const std::vector<int> a{1, 1}, b{1, 2}, c{2, 1, 1}, d{3, 4};
    EXPECT_TRUE(Utilities::SameWith(a, b));   // equal counts, every element of a is in b
    EXPECT_FALSE(Utilities::SameWith(b, a));  // 2 is not in a
    EXPECT_FALSE(Utilities::SameWith(a, c));  // counts differ
    EXPECT_FALSE(Utilities::SameWith(a, d));
    // The element type is spelled out because it cannot be deduced from nullptr. Two nulls count
    // as the same, one null does not.
    EXPECT_TRUE(Utilities::SameWith<int>(nullptr, nullptr));
    EXPECT_FALSE(Utilities::SameWith<int>(nullptr, &a));
    EXPECT_FALSE(Utilities::SameWith<int>(&a, nullptr));
}

TEST(UtilitiesTest, RandomPointsLieOnTheCircleAndInTheirWaves) {
    platform::Random rng(7);
    for (int i = 0; i < 50; ++i) {
        // The circle lies flat around the origin, so y is 0 and the length of (x, z) is the radius
        // 2.
        const platform::Vector3 p = Utilities::RandomPointOnCircle(platform::Vector3{100, 100, 100}, 2.0f, rng);
        EXPECT_FLOAT_EQ(p.y, 0.0f);
        EXPECT_NEAR(std::hypot(p.x, p.z), 2.0f, 1e-5f) << "the position argument does not enter the result";
    }
    // Four points divide the circle into waves of 360 / 4 = 90 degrees, each with 10 degrees kept
    // free at both ends: the first point lies between 10 and 80, the last between 280 and 350.
    const auto points = Utilities::RandomPointOnRange(platform::Vector2{}, 1.0f, 4, rng);
    ASSERT_EQ(points.size(), 4u);
    for (std::size_t i = 0; i < points.size(); ++i) {
        // angle measured from +y towards +x, as (sin, cos) puts it
        float deg = std::atan2(points[i].x, points[i].y) * 180.0f / 3.14159265f;
        // atan2 returns angles from -180 to 180, so the second half of the circle comes out
        // negative; -45, for example, becomes 315.
        if (deg < 0) deg += 360.0f;
        EXPECT_GE(deg, 90.0f * static_cast<float>(i) + 10.0f - 1e-3f);
        EXPECT_LE(deg, 90.0f * static_cast<float>(i + 1) - 10.0f + 1e-3f);
    }
    EXPECT_TRUE(Utilities::RandomPointOnRange(platform::Vector2{}, 1.0f, 0, rng).empty());
    // The result is a pointer, null for an empty list, so a caller has to check it before use.
    EXPECT_EQ(Utilities::Random(std::vector<int>{}, rng), nullptr);
    EXPECT_EQ(*Utilities::Random(std::vector<int>{9}, rng), 9);
}

}  // namespace
