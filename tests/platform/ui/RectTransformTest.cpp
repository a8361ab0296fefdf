/*
 * Checks how anchors, pivot, offset and size become a rectangle on screen, with the origin at the
 * bottom left and y pointing up. A table covers single elements under the canvas root at several
 * screen sizes, and the separate tests cover nesting, reparenting, scale, rotation and resizing.
 * The canvas scale is the smaller of width / 1080 and height / 1920, and it multiplies offsets and
 * fixed sizes. Rectangles are mostly read straight after a change with no frame in between, so the
 * layout has to be current whenever it is asked for.
 */
#include <gtest/gtest.h>

#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTestSupport.h"
#include "platform/util/DebugLog.h"

using namespace platform;
using platform::testing::UiFixture;

namespace {

// Placements written out in braces list the lower anchor, upper anchor, anchored position, size
// delta and pivot. Where the anchors differ, the size delta is added to the stretched size, so a
// negative one leaves a margin.
struct LayoutCase {
    const char* name;
    int screenWidth, screenHeight;
    RectPlacement placement;
    Rect expected;  // screen pixels
};

// Holds no state: the test body builds its own UiFixture, so each row starts with a new engine.
class RectLayoutTable : public ::testing::TestWithParam<LayoutCase> {};

void ExpectRectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
    EXPECT_NEAR(actual.width, expected.width, 0.01f);
    EXPECT_NEAR(actual.height, expected.height, 0.01f);
}

TEST_P(RectLayoutTable, ElementLandsWhereAnchorsPivotAndSizePutIt) {
    const LayoutCase& c = GetParam();
    UiFixture ui;
    // Set after the canvas was built at the default size, so the canvas must pick up the new one.
    ui.engine.Screen().Width = c.screenWidth;
    ui.engine.Screen().Height = c.screenHeight;
    RectTransform& rect = UiBuilder::CreateElement(ui.Root(), "Element", c.placement);
    ExpectRectNear(rect.GetScreenRect(), c.expected);
}

// TopRightCornerInset: the corner (1080, 1920) less 10 puts the pivot at (1070, 1910), and less
// the size of 100 gives (970, 1810). OffsetFromCentreScales: scale 0.5 turns the offset (100,
// -200) into (50, -100), so the centre moves from (270, 480) to (320, 380), and less half of 50
// gives (295, 355). GoogleTest builds test names from the row names, so these must be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Layouts, RectLayoutTable,
    ::testing::Values(
        LayoutCase{"CentreAnchor",
                   1080,
                   1920,
                   RectPlacement::At({0.5f, 0.5f}, {0, 0}, {200, 100}),
                   {440, 910, 200, 100}},
        LayoutCase{"BottomLeftPivotBottomLeft",
                   1080,
                   1920,
                   {{0, 0}, {0, 0}, {10, 20}, {100, 50}, {0, 0}},
                   {10, 20, 100, 50}},
        LayoutCase{"TopRightCornerInset",
                   1080,
                   1920,
                   {{1, 1}, {1, 1}, {-10, -10}, {100, 100}, {1, 1}},
                   {970, 1810, 100, 100}},
        LayoutCase{"StretchWithMargins",
                   1080,
                   1920,
                   {{0, 0}, {1, 1}, {0, 0}, {-40, -40}, {0.5f, 0.5f}},
                   {20, 20, 1040, 1880}},
        LayoutCase{"HalfSizeWindowScalesByHalf",
                   540,
                   960,
                   RectPlacement::At({0.5f, 0.5f}, {0, 0}, {200, 100}),
                   {220, 455, 100, 50}},
        LayoutCase{"HorizontalStretchBand",
                   540,
                   960,
                   {{0, 0.5f}, {1, 0.5f}, {0, 0}, {0, 100}, {0.5f, 0.5f}},
                   {0, 455, 540, 50}},
        // Landscape: scale min(1920/1080, 1080/1920) = 0.5625; stretched elements still fill the screen...
        LayoutCase{"WideScreenStretchFillsScreen", 1920, 1080, RectPlacement::Stretch(), {0, 0, 1920, 1080}},
        // ...and the reference area sits in the middle.
        LayoutCase{"WideScreenReferenceAreaCentred",
                   1920,
                   1080,
                   RectPlacement::At({0.5f, 0.5f}, {0, 0}, {1080, 1920}),
                   {656.25f, 0, 607.5f, 1080}},
        LayoutCase{"OffsetFromCentreScales",
                   540,
                   960,
                   RectPlacement::At({0.5f, 0.5f}, {100, -200}, {100, 100}),
                   {295, 355, 50, 50}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RectTransformTest, ChildAnchorsToItsParentsRectangle) {
    UiFixture ui;
    RectTransform& parent =
        UiBuilder::CreateElement(ui.Root(), "Parent", {{0, 0}, {0, 0}, {100, 100}, {400, 400}, {0, 0}});
    RectTransform& child =
        UiBuilder::CreateElement(parent.GetTransform(), "Child", RectPlacement::At({1, 1}, {0, 0}, {50, 50}));
    // The parent's top right corner is (100 + 400, 100 + 400) = (500, 500), and the child is
    // centred on it: 500 - 25 = 475.
    ExpectRectNear(child.GetScreenRect(), {475, 475, 50, 50});
    // Moving the parent carries the child; resizing it moves the anchor point.
    parent.SetAnchoredPosition({200, 100});
    parent.SizeDelta = {200, 400};
    // The corner is now (200 + 200, 100 + 400) = (400, 500), so only x changes.
    ExpectRectNear(child.GetScreenRect(), {375, 475, 50, 50});
}

// The parent's rectangle is looked up once and kept: moving the child to another parent, or the
// parent's rectangle going, is seen at once.
TEST(RectTransformTest, ChildFollowsANewParentAndOneWhoseRectangleWent) {
    UiFixture ui;
    RectTransform& first =
        UiBuilder::CreateElement(ui.Root(), "First", {{0, 0}, {0, 0}, {100, 100}, {400, 400}, {0, 0}});
    RectTransform& second =
        UiBuilder::CreateElement(ui.Root(), "Second", {{0, 0}, {0, 0}, {50, 50}, {200, 200}, {0, 0}});
    RectTransform& child =
        UiBuilder::CreateElement(first.GetTransform(), "Child", RectPlacement::At({1, 1}, {0, 0}, {50, 50}));
    ExpectRectNear(child.GetScreenRect(), {475, 475, 50, 50});
    // With false the child keeps its anchored offset, not its place on screen: it moves to the
    // corner of the second parent at (250, 250).
    child.GetTransform().SetParent(&second.GetTransform(), false);
    ExpectRectNear(child.GetScreenRect(), {225, 225, 50, 50});
    Scene& scene = ui.engine.MainScene();
    GameObject& plain = scene.CreateObject("Plain", &ui.Root());
    RectTransform& orphan =
        UiBuilder::CreateElement(plain.GetTransform(), "Orphan", RectPlacement::At({1, 1}, {0, 0}, {50, 50}));
    // Plain has a Transform but no rectangle. The null found here must not be kept as a final
    // answer, since a rectangle is added next.
    EXPECT_EQ(orphan.ParentRect(), nullptr);
    RectTransform& late = plain.AddComponent<RectTransform>();
    EXPECT_EQ(orphan.ParentRect(), &late);
    scene.Destroy(late);
    // The removal is checked after a frame has run; what ParentRect gives between Destroy and the
    // step is left open.
    ui.engine.Step();
    EXPECT_EQ(orphan.ParentRect(), nullptr);
}

TEST(RectTransformTest, ScaleAndRotationOfTheTransformApplyAroundThePivot) {
    UiFixture ui;
    RectTransform& bar =
        UiBuilder::CreateElement(ui.Root(), "Bar", RectPlacement::At({0.5f, 0.5f}, {0, 0}, {400, 40}));
    bar.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    // Half of 400 × 40 around the pivot (540, 960) starts at 540 - 100 = 440 and 960 - 10 = 950.
    ExpectRectNear(bar.GetScreenRect(), {440, 950, 200, 20});

    bar.GetTransform().SetLocalScale({1, 1, 1});
    bar.GetTransform().SetLocalEulerAngles({0, 0, 90});  // now a vertical bar
    // Turned by 90 degrees, the bar covers x 520 to 560 and y 760 to 1160. The second point lies
    // inside the bar only when it is not rotated.
    EXPECT_TRUE(bar.ContainsScreenPoint({540, 1100}));
    EXPECT_FALSE(bar.ContainsScreenPoint({700, 960}));
}

TEST(RectTransformTest, ElementScaledToNothingContainsNoPoint) {
    UiFixture ui;
    RectTransform& button =
        UiBuilder::CreateElement(ui.Root(), "Button", RectPlacement::At({0.5f, 0.5f}, {0, 0}, {300, 300}));
    button.GetTransform().SetLocalScale({0, 0, 1});
    // The point is the pivot itself, the one place a collapsed element still touches. A zero scale
    // has no inverse to map the point back with.
    EXPECT_FALSE(button.ContainsScreenPoint({540, 960}));
}

TEST(RectTransformTest, MovingTheTransformIsAdoptedAsTheAnchoredPosition) {
    UiFixture ui;
    RectTransform& icon =
        UiBuilder::CreateElement(ui.Root(), "Icon", RectPlacement::At({0.5f, 0.5f}, {100, 0}, {50, 50}));
    // A money icon is placed at a screen point through its world position.
    icon.GetTransform().SetPosition({840, 960, 0});
    // World x 840 less the anchor at 540 gives 300.
    EXPECT_NEAR(icon.AnchoredPosition().x, 300.0f, 1e-3f);
    EXPECT_NEAR(icon.AnchoredPosition().y, 0.0f, 1e-3f);

    // Re-anchoring keeps the anchored position, relative to the new anchor.
    icon.AnchorMin = icon.AnchorMax = {0.0f, 0.5f};
    // The anchor is now at x = 0, so the same 300 puts the icon at 300 and no longer at 840.
    EXPECT_NEAR(icon.Position().x, 300.0f, 1e-3f);
}

TEST(RectTransformTest, ElementAnchoredToACornerFollowsTheScreenWhenItResizes) {
    UiFixture ui;
    RectTransform& counter =
        UiBuilder::CreateElement(ui.Root(), "Counter", {{1, 1}, {1, 1}, {-20, -20}, {200, 80}, {1, 1}});
    ExpectRectNear(counter.GetScreenRect(), {860, 1820, 200, 80});
    ui.engine.Screen().Width = 540;
    ui.engine.Screen().Height = 1200;  // taller than the reference: scale 0.5, the corner moves up
    // The scale is min(540 / 1080, 1200 / 1920) = 0.5. The inset of 20 becomes 10, so the top
    // right corner is (530, 1190), and less 100 × 40 gives (430, 1150).
    ExpectRectNear(counter.GetScreenRect(), {430, 1150, 100, 40});
}

TEST(RectTransformTest, NonPositiveScreenSizeIsLoggedAndReferenceSizeUsed) {
    DebugLogCapture capture;
    UiFixture ui;
    // Taken as it is, a zero width would make the canvas scale zero and collapse the interface.
    ui.engine.Screen().Width = 0;
    RectTransform& full = UiBuilder::CreateElement(ui.Root(), "Full", RectPlacement::Stretch());
    ExpectRectNear(full.GetScreenRect(), {0, 0, 1080, 1920});
    EXPECT_TRUE(capture.Contains("is not positive"));
}

}  // namespace
