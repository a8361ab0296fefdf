/*
 * Follows pointer input from the Input service through hit testing to the element that handles it.
 * The tests build overlapping elements, push presses, moves and releases one frame at a time, and
 * then compare button click counts or the ordered log written by PointerRecorder. Log entries
 * carry the name of the object that holds the recorder, which shows who handled an event and not
 * merely what was hit. Hits depend on sibling order, canvas sort order, canvas groups and the
 * raycast flags.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiTestSupport.h"

using namespace platform;
using platform::testing::UiFixture;
using Log = std::vector<std::string>;

namespace {

// The middle of the 1080 × 1920 screen. A 300 × 120 button placed there covers x from 390 to 690
// and y from 900 to 1020.
constexpr Vector2 CENTRE{540, 960};

class UiEventRoutingTest : public ::testing::Test, public UiFixture {
protected:
    // Without a parent the image goes directly under the canvas. Its colour is fully transparent,
    // yet it still catches the pointer, and the tests use it as an invisible catcher.
    Image& FullScreen(const std::string& name, Transform* parent = nullptr) {
        return UiBuilder::CreateImage(parent ? *parent : Root(), name, RectPlacement::Stretch(),
                                      Color::Clear());
    }
    Button& CentreButton(const std::string& name, Transform& parent, int* clicks) {
        Button& button = UiBuilder::CreateButton(
            parent, name, RectPlacement::At({0.5f, 0.5f}, {0, 0}, {300, 120}), Color::White());
        // The handler keeps the raw pointer, so the counter must still exist whenever the button
        // can be clicked.
        button.OnClick.Subscribe([clicks] { ++*clicks; });
        return button;
    }
};

TEST_F(UiEventRoutingTest, ButtonUnderANonInteractableGroupDoesNotClick) {
    Image& panel = FullScreen("Panel");
    CanvasGroup& group = panel.GetGameObject().AddComponent<CanvasGroup>();
    group.Interactable = false;
    int clicks = 0;
    Button& button = CentreButton("Play", panel.GetTransform(), &clicks);

    Press(CENTRE);
    // A blocked button must neither look pressed nor remember the press; otherwise the release
    // that follows could count as a click.
    EXPECT_FALSE(button.IsPressed());
    EXPECT_EQ(button.CurrentState(), SelectionState::Disabled);
    Release(CENTRE);
    EXPECT_EQ(clicks, 0);

    group.Interactable = true;  // the same tap now clicks: the press did reach the button
    Tap(CENTRE);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiEventRoutingTest, GroupThatDoesNotBlockRaycastsLetsThePressThroughToWhatIsBelow) {
    Image& below = FullScreen("Below");
    AddRecorder(below.GetGameObject());
    Image& closedPanel = FullScreen("Closed");
    CanvasGroup& group = closedPanel.GetGameObject().AddComponent<CanvasGroup>();
    group.Alpha = 0.0f;
    group.BlocksRaycasts = false;
    // Three separate switches are set, but the second half of the test flips only BlocksRaycasts.
    // That isolates it as the one that decides whether the press passes through.
    group.Interactable = false;
    Image& onPanel = UiBuilder::CreateImage(closedPanel.GetTransform(), "OnPanel", RectPlacement::Stretch(),
                                            Color::White());
    AddRecorder(onPanel.GetGameObject());

    Tap(CENTRE);
    EXPECT_EQ(log, (Log{"Below.down", "Below.up", "Below.click"}));

    log.clear();
    group.BlocksRaycasts = true;  // opened: the panel takes the press, nothing reaches below
    Tap(CENTRE);
    // The group is still transparent and not interactable here, and the recorder gets its events
    // all the same: neither setting stops the hit or the notification of a plain handler.
    EXPECT_EQ(log, (Log{"OnPanel.down", "OnPanel.up", "OnPanel.click"}));
}

// A panel's group above a child group holding a button, with a full-screen catcher below both.
struct NestedGroupCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*setUp)(CanvasGroup& parent, CanvasGroup& child);
    int clicks;
    bool belowGetsTheTap;
    // GoogleTest finds this by argument lookup and prints the case name in place of the raw bytes
    // of the struct.
    friend void PrintTo(const NestedGroupCase& c, std::ostream* os) { *os << c.name; }
};

// The base fixture already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class NestedCanvasGroupTest : public UiEventRoutingTest,
                              public ::testing::WithParamInterface<NestedGroupCase> {};

TEST_P(NestedCanvasGroupTest, TheOuterGroupReachesTheButtonsOfTheInnerGroup) {
    Image& below = FullScreen("Below");
    AddRecorder(below.GetGameObject());
    Image& panel = FullScreen("Panel");
    CanvasGroup& parent = panel.GetGameObject().AddComponent<CanvasGroup>();
    Image& row = FullScreen("Row", &panel.GetTransform());
    CanvasGroup& child = row.GetGameObject().AddComponent<CanvasGroup>();
    int clicks = 0;
    CentreButton("Buy", row.GetTransform(), &clicks);
    // The groups are changed after the whole hierarchy is built, so the button has to respect
    // settings made later than its own creation.
    GetParam().setUp(parent, child);
    Tap(CENTRE);
    EXPECT_EQ(clicks, GetParam().clicks);
    // The catcher below tells two kinds of missed click apart. A group that is not interactable
    // swallows the tap, giving 0 clicks and nothing below; one that lets raycasts through gives 0
    // clicks and one Below.click.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Below.click"), GetParam().belowGetsTheTap ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Groups, NestedCanvasGroupTest,
    ::testing::Values(NestedGroupCase{"BothOpen", [](CanvasGroup&, CanvasGroup&) {}, 1, false},
                      NestedGroupCase{"ParentNotInteractable",
                                      [](CanvasGroup& p, CanvasGroup&) { p.Interactable = false; }, 0, false},
                      NestedGroupCase{"ParentLetsRaycastsThrough",
                                      [](CanvasGroup& p, CanvasGroup&) { p.BlocksRaycasts = false; }, 0,
                                      true},
                      NestedGroupCase{"DisabledParentCountsAsAbsent",
                                      [](CanvasGroup& p, CanvasGroup&) {
                                          p.Interactable = false;
                                          p.BlocksRaycasts = false;
                                          // Both restrictions stay set while the component is off,
                                          // so the expected click proves that a disabled group's
                                          // values are not read at all.
                                          p.SetEnabled(false);
                                      },
                                      1, false},
                      NestedGroupCase{"DisabledChildCountsAsAbsent",
                                      [](CanvasGroup&, CanvasGroup& c) {
                                          c.Interactable = false;
                                          c.SetEnabled(false);
                                      },
                                      1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiEventRoutingTest, DragEventsGoToTheElementThatTookThePressWhereverThePointerGoes) {
    // The anchors split the screen in half: Left spans x from 0 to 540 and Right from 540 to 1080,
    // both over the full height.
    Image& left =
        UiBuilder::CreateImage(Root(), "Left", {{0, 0}, {0.5f, 1}, {}, {}, {0.5f, 0.5f}}, Color::White());
    Image& right =
        UiBuilder::CreateImage(Root(), "Right", {{0.5f, 0}, {1, 1}, {}, {}, {0.5f, 0.5f}}, Color::White());
    auto& leftRecorder = AddRecorder(left.GetGameObject());
    AddRecorder(right.GetGameObject());

    // The press at x 200 fixes Left as the receiver. The move by 2 stays silent, the move to 400
    // begins the drag and is also its first drag event, and 800 is reported to Left although Right
    // lies there.
    Press({200, 960});
    MoveTo({202, 960});  // under the drag threshold: no drag yet
    MoveTo({400, 960});
    MoveTo({800, 960});  // over the right half now
    Release({800, 960});

    // The up event comes before the end of the drag, and there is no click because the release is
    // over Right.
    EXPECT_EQ(log, (Log{"Left.down", "Left.begin", "Left.drag", "Left.drag", "Left.up", "Left.end"}));
    EXPECT_EQ(leftRecorder.DragPositions, (std::vector<Vector2>{{400, 960}, {800, 960}}));
}

TEST_F(UiEventRoutingTest, ClickNeedsTheReleaseOverTheElementThatTookThePress) {
    int clicks = 0;
    CentreButton("Play", Root(), &clicks);
    Press(CENTRE);
    // Well outside the button, which starts at x 390. Leaving it during the press does not cancel
    // the click; the place of the release decides.
    MoveTo({100, 100});
    MoveTo(CENTRE);  // back over the button before letting go
    Release(CENTRE);
    EXPECT_EQ(clicks, 1);

    Press(CENTRE);
    Release({100, 100});
    // The counter keeps its value from the first half, so 1 means that this second press added
    // nothing.
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiEventRoutingTest, TopmostElementGetsTheClick) {
    int underClicks = 0, overClicks = 0, overlayClicks = 0;
    CentreButton("Under", Root(), &underClicks);
    CentreButton("Over", Root(), &overClicks);  // later sibling: drawn above
    Tap(CENTRE);
    EXPECT_EQ(underClicks, 0);
    EXPECT_EQ(overClicks, 1);

    // Between canvases the sort order decides, not the order they were made in.
    Canvas& overlay = UiBuilder::CreateCanvas(engine.MainScene(), "Overlay", 10);
    CentreButton("OverlayButton", overlay.GetTransform(), &overlayClicks);
    Tap(CENTRE);
    EXPECT_EQ(overlayClicks, 1);
    EXPECT_EQ(overClicks, 1);
    // Raises the fixture's canvas above the overlay's 10, which hands the next tap back to the
    // button that lost the previous one.
    canvas.SortOrder = 20;
    Tap(CENTRE);
    EXPECT_EQ(overClicks, 2);
    EXPECT_EQ(overlayClicks, 1);
}

TEST_F(UiEventRoutingTest, HandlerOnAnAncestorReceivesPressesOnItsChildren) {
    Image& panel = FullScreen("Panel");
    AddRecorder(panel.GetGameObject());
    // The picture is hit first but has no handler, so the event climbs to the panel. The log names
    // the panel because that is where the recorder sits.
    UiBuilder::CreateImage(panel.GetTransform(), "Picture", RectPlacement::At({0.5f, 0.5f}, {}, {200, 200}),
                           Color::White());
    Tap(CENTRE);
    EXPECT_EQ(log, (Log{"Panel.down", "Panel.up", "Panel.click"}));
}

TEST_F(UiEventRoutingTest, InactiveObjectsAndDisabledComponentsReceiveNothing) {
    Image& below = FullScreen("Below");
    AddRecorder(below.GetGameObject());
    Image& hidden = FullScreen("Hidden");
    AddRecorder(hidden.GetGameObject());
    // Hidden lies above Below, so a hit test that ignored the active flag would stop here.
    hidden.GetGameObject().SetActive(false);
    Image& disabled = FullScreen("Disabled");
    AddRecorder(disabled.GetGameObject()).SetEnabled(false);
    disabled.RaycastTarget = false;  // and its graphic lets the pointer through

    Tap(CENTRE);
    EXPECT_EQ(log, (Log{"Below.down", "Below.up", "Below.click"}));

    log.clear();
    disabled.RaycastTarget = true;  // hit, but its only handler is off: nobody up the chain handles it
    Tap(CENTRE);
    // Below is a sibling of the hit element and not an ancestor. The search for a handler goes up
    // the parents and does not fall through to what lies underneath.
    EXPECT_TRUE(log.empty());
}

TEST_F(UiEventRoutingTest, ElementSwitchedOffOrDestroyedDuringAPressGetsNoMoreEvents) {
    Image& a = FullScreen("A");
    AddRecorder(a.GetGameObject());
    Press(CENTRE);
    a.GetGameObject().SetActive(false);
    // A move of 100 is far past the drag threshold, so a drag would begin here if the pressed
    // element were still tracked.
    MoveTo({CENTRE.x + 100, CENTRE.y});
    Release({CENTRE.x + 100, CENTRE.y});
    EXPECT_EQ(log, (Log{"A.down"}));

    log.clear();
    Image& b = FullScreen("B");
    AddRecorder(b.GetGameObject());
    Press(CENTRE);
    engine.MainScene().Destroy(b.GetGameObject());
    // Stepping before the move matters: the object is really gone by then, so a kept pointer to it
    // would be used after its release.
    engine.StepFrames(1);  // freed at the end of this frame
    MoveTo({CENTRE.x + 100, CENTRE.y});
    Release({CENTRE.x + 100, CENTRE.y});
    // Neither an up nor a click follows, and A does not appear either, since it is still inactive.
    EXPECT_EQ(log, (Log{"B.down"}));
}

TEST_F(UiEventRoutingTest, PointerIsOverTheInterfaceOnlyWhereAnElementCatchesIt) {
    UiBuilder::CreateImage(Root(), "Button", RectPlacement::At({0.5f, 0.5f}, {}, {200, 200}), Color::White());
    // Anchored to the bottom edge and moved by 200, so its centre is at y 200. The label hangs
    // from the top edge at 1920 - 200 = 1720. The points in the table are these centres.
    Image& closed = UiBuilder::CreateImage(
        Root(), "Closed", RectPlacement::At({0.5f, 0}, {0, 200}, {200, 200}), Color::White());
    closed.GetGameObject().AddComponent<CanvasGroup>().BlocksRaycasts = false;
    Text& label = UiBuilder::CreateText(Root(), "Label", RectPlacement::At({0.5f, 1}, {0, -200}, {400, 100}),
                                        "LEVEL 1", 40);
    label.RaycastTarget = false;

    UiEventSystem& events = UiEventSystem::Get(engine);
    EXPECT_FALSE(events.IsPointerOverUI());  // no pointer seen yet

    struct Case {
        const char* where;
        Vector2 at;
        bool over;
    };
    for (const Case& c :
         {Case{"button", CENTRE, true}, Case{"closed panel", {540, 200}, false},
          Case{"label without raycast", {540, 1720}, false}, Case{"empty area", {100, 100}, false}}) {
        // Pushes the move and runs a frame, which is what brings the answer up to date before it
        // is read.
        MoveTo(c.at);
        EXPECT_EQ(events.IsPointerOverUI(), c.over) << c.where;
    }
}

}  // namespace
