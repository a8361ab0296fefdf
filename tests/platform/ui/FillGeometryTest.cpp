/*
 * Checks the geometry of filled images without an engine: outlines of rectangles and ellipses, cut
 * by a straight fill or swept into triangles by a radial one. Results are compared by bounds, area
 * and the side they lie on rather than point by point, so the number and order of points may
 * change. Y grows upwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/ui/FillGeometry.h"

using namespace platform;

namespace {

const Rect BAR{0, 0, 200, 100};

struct Bounds {
    float xMin, yMin, xMax, yMax;
};

// The box starts inside out so that the first point sets all four sides. An empty list returns it
// unchanged, which fails the comparisons in the table below.
Bounds BoundsOf(const std::vector<Vector2>& points) {
    Bounds b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Vector2& p : points)
        b = {std::min(b.xMin, p.x), std::min(b.yMin, p.y), std::max(b.xMax, p.x), std::max(b.yMax, p.y)};
    return b;
}

// Takes three points per triangle and adds absolute areas, so winding does not matter, while
// overlapping triangles would be counted twice and make the sum too large. Writing i + 2 < size
// avoids unsigned underflow on an empty list.
float TrianglesArea(const std::vector<Vector2>& triangles) {
    float area = 0.0f;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3)
        area += std::fabs(FillGeometry::Area({triangles[i], triangles[i + 1], triangles[i + 2]}));
    return area;
}

struct LinearCase {
    const char* name;
    FillMethod method;
    FillOrigin origin;
    float amount;
    Bounds expected;
};

class LinearFillTable : public ::testing::TestWithParam<LinearCase> {};

TEST_P(LinearFillTable, ShowsTheFilledPartFromTheOrigin) {
    const LinearCase& c = GetParam();
    const auto outline = FillGeometry::Outline(ImageShape::Rectangle, BAR, 0.0f);
    const auto shown = FillGeometry::ClipLinear(outline, BAR, c.method, c.origin, c.amount);
    const Bounds b = BoundsOf(shown);
    EXPECT_NEAR(b.xMin, c.expected.xMin, 1e-3f);
    EXPECT_NEAR(b.yMin, c.expected.yMin, 1e-3f);
    EXPECT_NEAR(b.xMax, c.expected.xMax, 1e-3f);
    EXPECT_NEAR(b.yMax, c.expected.yMax, 1e-3f);
}

// A quarter from the right shows 0.25 × 200 = 50 px, so it starts at x 150. A tenth from the top
// shows 10 px, from y 90 to 100. An amount of 1.5 counts as 1.
INSTANTIATE_TEST_SUITE_P(
    Fills, LinearFillTable,
    ::testing::Values(
        LinearCase{"QuarterFromLeft", FillMethod::Horizontal, FillOrigin::Left, 0.25f, {0, 0, 50, 100}},
        LinearCase{"QuarterFromRight", FillMethod::Horizontal, FillOrigin::Right, 0.25f, {150, 0, 200, 100}},
        LinearCase{"HalfFromBottom", FillMethod::Vertical, FillOrigin::Bottom, 0.5f, {0, 0, 200, 50}},
        LinearCase{"TenthFromTop", FillMethod::Vertical, FillOrigin::Top, 0.1f, {0, 90, 200, 100}},
        LinearCase{"OverFullClamps", FillMethod::Horizontal, FillOrigin::Left, 1.5f, {0, 0, 200, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FillGeometryTest, EmptyFillShowsNothing) {
    const auto outline = FillGeometry::Outline(ImageShape::Rectangle, BAR, 0.0f);
    EXPECT_TRUE(
        FillGeometry::ClipLinear(outline, BAR, FillMethod::Horizontal, FillOrigin::Left, 0.0f).empty());
    EXPECT_TRUE(FillGeometry::RadialTriangles(outline, BAR, FillOrigin::Bottom, true, -1.0f).empty());
}

TEST(FillGeometryTest, RoundedCornersAreLimitedToHalfTheShorterSide) {
    const float r = 50.0f;  // asked for 1000 on a 100-high bar
    // Each rounded corner loses r² − πr²/4, so four lose (4 − π) × 2500 ≈ 2146 of 20000. The 1 %
    // tolerance allows for arcs made of straight pieces.
    const float expected = 200.0f * 100.0f - (4.0f - Mathf::PI) * r * r;
    EXPECT_NEAR(FillGeometry::Area(FillGeometry::Outline(ImageShape::Rectangle, BAR, 1000.0f)), expected,
                expected * 0.01f);
}

TEST(FillGeometryTest, EllipseOutlineHasTheEllipsesArea) {
    // The half axes are 100 and 50, giving about 15708.
    const float expected = Mathf::PI * 100.0f * 50.0f;
    EXPECT_NEAR(FillGeometry::Area(FillGeometry::Outline(ImageShape::Ellipse, BAR, 0.0f)), expected,
                expected * 0.01f);
}

TEST(FillGeometryTest, RadialFillCoversItsShareOfTheShapeOnTheSideItSweepsTo) {
    // Centred on the origin, so the sign of a coordinate tells the side. Zero in a case's side
    // means that the axis is not checked, as the centre may lie on or near the middle line.
    const Rect square{-50, -50, 100, 100};
    const auto outline = FillGeometry::Outline(ImageShape::Rectangle, square, 0.0f);
    struct Case {
        const char* what;
        FillOrigin origin;
        bool clockwise;
        float amount;
        float area;
        Vector2 side;  // sign of the covered part's centre
    };
    // Clockwise from the bottom sweeps to the left, so a quarter is the lower left 50 × 50 square.
    // Three eighths anticlockwise from the right is 135 degrees: the upper right quarter, 2500,
    // plus half of the upper left one, 1250.
    for (const Case& c :
         {Case{"quarter clockwise from the bottom", FillOrigin::Bottom, true, 0.25f, 2500, {-1, -1}},
          Case{"quarter anticlockwise from the bottom", FillOrigin::Bottom, false, 0.25f, 2500, {1, -1}},
          Case{"half clockwise from the top", FillOrigin::Top, true, 0.5f, 5000, {1, 0}},
          Case{"three eighths from the right", FillOrigin::Right, false, 0.375f, 3750, {0, 1}},
          Case{"full turn", FillOrigin::Left, true, 1.0f, 10000, {0, 0}}}) {
        const auto triangles =
            FillGeometry::RadialTriangles(outline, square, c.origin, c.clockwise, c.amount);
        EXPECT_NEAR(TrianglesArea(triangles), c.area, 1.0f) << c.what;
        Vector2 centre{};
        // This is the plain mean of the corner points, not the centre of area; only its sign is
        // used.
        for (const Vector2& p : triangles) centre += p;
        centre = centre / static_cast<float>(triangles.size());
        if (c.side.x != 0) {
            EXPECT_EQ(Mathf::Sign(centre.x), c.side.x) << c.what;
        }
        if (c.side.y != 0) {
            EXPECT_EQ(Mathf::Sign(centre.y), c.side.y) << c.what;
        }
    }
}

}  // namespace
