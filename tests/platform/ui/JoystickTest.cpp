/*
 * Drives an on-screen joystick with simulated pointer events or a direct input override and checks
 * the two axes it reports. Each test gets its own engine, canvas and joystick, so settings changed
 * in one test cannot leak into another. Press, MoveTo and Release each push one event and run one
 * frame, so the axes read next already reflect it. Inside a table loop the joystick is shared, and
 * each case must set or undo whatever state it depends on.
 */
#include <gtest/gtest.h>

#include "platform/ui/Joystick.h"
#include "platform/ui/UiTestSupport.h"
#include "platform/util/DebugLog.h"

using namespace platform;
using platform::testing::UiFixture;

namespace {

// A 600 × 600 touch area low on the screen with a ring of radius 150 px at its centre (540, 400).
class JoystickTest : public ::testing::Test, public UiFixture {
protected:
    // Follows from the placement below: 0.5 × 1080 + 0 = 540 across and 0 + 400 = 400 up. Change
    // the two together.
    static constexpr Vector2 CENTRE{540, 400};
    // Root() needs the canvas, which exists by now because base classes are constructed before
    // members. The last argument is the ring's diameter: 150 px from the centre reads as a full 1.
    Joystick& joystick = UiBuilder::CreateJoystick(Root(), "Joystick",
                                                   RectPlacement::At({0.5f, 0}, {0, 400}, {600, 600}), 300);

    void ExpectAxes(Vector2 expected, const char* what) {
        EXPECT_NEAR(joystick.Horizontal(), expected.x, 1e-3f) << what;
        EXPECT_NEAR(joystick.Vertical(), expected.y, 1e-3f) << what;
    }
};

TEST_F(JoystickTest, DragGivesAxesFromTheRingCentreClampedToTheRing) {
    struct Case {
        const char* what;
        Vector2 offset;  // from the ring centre, in pixels
        Vector2 axes;
    };
    // The finger stays down through the whole table, so each move is measured from the ring centre
    // and not from the case before.
    Press(CENTRE);
    ExpectAxes({0, 0}, "press at the centre");
    for (const Case& c :
         {Case{"right edge", {150, 0}, {1, 0}}, Case{"half way right", {75, 0}, {0.5f, 0}},
          Case{"down edge", {0, -150}, {0, -1}}, Case{"beyond the ring clamps", {300, 0}, {1, 0}},
          Case{"beyond on a diagonal keeps the direction", {300, 300}, {0.7071f, 0.7071f}},
          Case{"up left inside", {-30, 60}, {-0.2f, 0.4f}}}) {
        // Offsets are divided by the radius: (-30, 60) / 150 = (-0.2, 0.4). Beyond the ring the
        // length is cut to 1, so (300, 300) gives (2, 2) and then (0.7071, 0.7071).
        MoveTo(CENTRE + c.offset);
        ExpectAxes(c.axes, c.what);
    }
    Release(CENTRE + Vector2{300, 300});
    ExpectAxes({0, 0}, "released");
    EXPECT_FALSE(joystick.IsHeld());
}

TEST_F(JoystickTest, HandleFollowsTheInputAndReturnsOnRelease) {
    // A press off the centre moves the handle without any drag. Canvas scale is 1 here, so 75 px
    // is also 75 units of anchored position.
    Press(CENTRE + Vector2{75, 0});
    EXPECT_NEAR(joystick.Handle->AnchoredPosition().x, 75.0f, 1e-3f);
    Release(CENTRE + Vector2{75, 0});
    EXPECT_NEAR(joystick.Handle->AnchoredPosition().x, 0.0f, 1e-3f);
}

TEST_F(JoystickTest, SnappedAxesGiveMinusOneZeroOrOne) {
    struct Case {
        const char* what;
        bool snapX, snapY;
        Vector2 input, axes;
    };
    // Snapping looks at the direction of the push, not at each axis alone: x = 0.3 beside y = -0.9
    // becomes 0, while x = -0.2 with no y becomes -1.
    for (const Case& c : {Case{"nearly right snaps to right", true, true, {0.9f, 0.1f}, {1, 0}},
                          Case{"diagonal snaps to both", true, true, {0.5f, 0.5f}, {1, 1}},
                          Case{"nearly down snaps to down", true, true, {0.3f, -0.9f}, {0, -1}},
                          Case{"small but clear push still snaps", true, true, {-0.2f, 0.0f}, {-1, 0}},
                          Case{"only x snapped", true, false, {0.5f, 0.3f}, {1, 0.3f}},
                          Case{"nothing snapped", false, false, {0.5f, 0.3f}, {0.5f, 0.3f}}}) {
        joystick.SnapX = c.snapX;
        joystick.SnapY = c.snapY;
        joystick.SetInputOverride(c.input);
        ExpectAxes(c.axes, c.what);
    }
}

TEST_F(JoystickTest, OverrideFollowsTheAxisDeadZoneAndClampRules) {
    // (3, 4) has length 5, so it is scaled to (3/5, 4/5) and keeps its direction.
    joystick.SetInputOverride({3, 4});
    ExpectAxes({0.6f, 0.8f}, "clamped to magnitude 1");
    joystick.Axes = AxisOptions::Horizontal;
    joystick.SetInputOverride({0.5f, 0.5f});
    ExpectAxes({0.5f, 0}, "vertical axis off");
    joystick.Axes = AxisOptions::Both;
    joystick.DeadZone = 0.2f;
    // The length of (0.1, 0.1) is about 0.14, below the dead zone of 0.2.
    joystick.SetInputOverride({0.1f, 0.1f});
    ExpectAxes({0, 0}, "inside the dead zone");
    joystick.ClearInputOverride();
    ExpectAxes({0, 0}, "override cleared");
}

TEST_F(JoystickTest, AnAxisModeKeepsOnlyItsAxisOfADrag) {
    struct Case {
        const char* what;
        AxisOptions axes;
        Vector2 offset;  // of the finger from the ring centre, in pixels
        Vector2 expected;
    };
    // The last case fixes the order of steps: the unused axis is dropped before clamping. (150,
    // 30) is (1, 0.2) with length 1.02, so clamping first would give y = 0.196, outside the
    // tolerance.
    for (const Case& c :
         {Case{"both", AxisOptions::Both, {60, -90}, {0.4f, -0.6f}},
          Case{"horizontal only", AxisOptions::Horizontal, {60, -90}, {0.4f, 0}},
          Case{"vertical only", AxisOptions::Vertical, {60, -90}, {0, -0.6f}},
          Case{"vertical only, a push mostly sideways", AxisOptions::Vertical, {150, 30}, {0, 0.2f}}}) {
        joystick.Axes = c.axes;
        Press(CENTRE);
        MoveTo(CENTRE + c.offset);
        ExpectAxes(c.expected, c.what);
        // Ends the drag so that the next case starts with a fresh press.
        Release(CENTRE + c.offset);
    }
}

TEST_F(JoystickTest, FloatingRingMovesUnderThePressAndGoesHomeOnRelease) {
    joystick.Mode = JoystickMode::Floating;
    // Copied before the press, because the press moves the ring.
    const Vector3 home = joystick.Background->Position();
    const Vector2 press{400, 300};
    Press(press);
    ExpectAxes({0, 0}, "press is the new centre");
    EXPECT_NEAR(joystick.Background->Position().x, press.x, 1e-3f);
    MoveTo(press + Vector2{150, 0});
    ExpectAxes({1, 0}, "drag right from the press");
    Release(press + Vector2{150, 0});
    EXPECT_NEAR(joystick.Background->Position().x, home.x, 1e-3f);
    EXPECT_NEAR(joystick.Background->Position().y, home.y, 1e-3f);
}

TEST_F(JoystickTest, InputThatIsNotANumberIsLoggedAndReadsAsReleased) {
    DebugLogCapture capture;
    joystick.SetInputOverride({std::nanf(""), 0.5f});
    ExpectAxes({0, 0}, "not a number");
    EXPECT_TRUE(capture.Contains("not a finite number"));
}

TEST_F(JoystickTest, SwitchingTheJoystickOffReleasesIt) {
    Press(CENTRE + Vector2{150, 0});
    ExpectAxes({1, 0}, "held right");
    // No release is pushed and no frame runs before the axes are read, so switching off must take
    // effect at once.
    joystick.GetGameObject().SetActive(false);
    ExpectAxes({0, 0}, "switched off");
}

}  // namespace
