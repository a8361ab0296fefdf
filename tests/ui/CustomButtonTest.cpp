/*
 * Drives a button and a toggle by calling their pointer handlers directly, with no frame stepped
 * and no input queue in between, and reads the result straight after each call. Each test builds
 * its own ButtonRig, which holds a game, one canvas with both controls and a UI manager. Where
 * callbacks or press effects matter, the control is first initialised with the manager and its
 * callbacks, then pressed, released or clicked. Press, release and click are separate handlers, so
 * a press followed by a release does not run the click callbacks by itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameFixture.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/UiBuilder.h"
#include "ui/CustomButton.h"
#include "ui/CustomToggle.h"
#include "ui/UIManager.h"

namespace {

// Builds the controls but never calls game.Start(), so a test has to call Initialize on a control
// itself. The raw pointers lead to components inside the game's scene and may be used only while
// the rig lives.
struct ButtonRig {
    ButtonRig() {
        platform::Canvas& canvas = platform::UiBuilder::CreateCanvas(game.engine.MainScene(), "Canvas");
        platform::Image& image = platform::UiBuilder::CreateImage(
            canvas.GetTransform(), "Button", platform::RectPlacement::At({0.5f, 0.5f}, {}, {200, 100}),
            platform::Color{1, 0.4f, 0.6f, 1});
        button = &image.GetGameObject().AddComponent<CustomButton>();
        toggle = &platform::UiBuilder::CreateImage(canvas.GetTransform(), "Toggle",
                                                   platform::RectPlacement::At({0.5f, 0.2f}, {}, {200, 100}),
                                                   platform::Color::White())
                      .GetGameObject()
                      .AddComponent<CustomToggle>();
        ui = &game.Add<UIManager>();
    }
    // A direct call with default event data: no hit test decides whether the button gets the
    // press, so its place and size do not matter here.
    void Press() {
        platform::PointerEventData data;
        button->OnPointerDown(data);
    }
    void Release() {
        platform::PointerEventData data;
        button->OnPointerUp(data);
    }
    GameFixture game;
    CustomButton* button = nullptr;
    CustomToggle* toggle = nullptr;
    UIManager* ui = nullptr;
};

TEST(CustomButton, PressShrinksByATenthAndReleaseRestoresTheStartScale) {
    // The press takes a fixed 0.1 off each axis and is not a factor: 2, 1.5, 1 becomes 1.9, 1.4,
    // 0.9. In the rows that start at 0 or at 0.05 on x, the whole start scale counts as 1, 1, 1,
    // so the y of 2 in the third row is dropped as well. The last two rows switch the effect off
    // in two different ways, and the scale then stays put.
    const struct {
        platform::Vector3 scale;
        bool withManager, noAnimation;
        platform::Vector3 pressed, released;
    } cases[] = {
        {{1, 1, 1}, true, false, {0.9f, 0.9f, 0.9f}, {1, 1, 1}},
        {{0, 0, 0}, true, false, {0.9f, 0.9f, 0.9f}, {1, 1, 1}},  // grows in from nothing
        {{0.05f, 2, 1}, true, false, {0.9f, 0.9f, 0.9f}, {1, 1, 1}},
        {{2, 1.5f, 1}, true, false, {1.9f, 1.4f, 0.9f}, {2, 1.5f, 1}},
        {{1, 1, 1}, false, false, {1, 1, 1}, {1, 1, 1}},  // no UI manager: no effect
        {{1, 1, 1}, true, true, {1, 1, 1}, {1, 1, 1}},    // DontPlayAnimation
    };
    for (const auto& c : cases) {
        ButtonRig rig;
        // The start scale has to be on the transform before the button is initialised and pressed,
        // since it is what the release must bring back.
        rig.button->GetTransform().SetLocalScale(c.scale);
        rig.button->Initialize(
            c.withManager ? rig.ui : nullptr, [] {}, c.noAnimation, true);
        rig.Press();
        const platform::Vector3 pressed = rig.button->GetTransform().LocalScale();
        // A small tolerance is needed because 2 - 0.1f need not equal the literal 1.9f exactly.
        // The released scale below is compared exactly: the button must put the start scale back,
        // where adding 0.1 again could leave a rounding error.
        EXPECT_NEAR(pressed.x, c.pressed.x, 1e-6f);
        EXPECT_NEAR(pressed.y, c.pressed.y, 1e-6f);
        EXPECT_NEAR(pressed.z, c.pressed.z, 1e-6f);
        rig.Release();
        EXPECT_EQ(rig.button->GetTransform().LocalScale(), c.released);
    }
}

TEST(CustomButton, ANonInteractableButtonRunsNoCallbackAndPlaysNoPressEffect) {
    ButtonRig rig;
    int clicks = 0, downs = 0;
    rig.button->Initialize(
        rig.ui, [&] { ++clicks; }, true);
    // Comes after Initialize, so the button already has a callback that it must hold back.
    rig.button->SetInteractionWithoutColor(false);
    EXPECT_FALSE(rig.button->IsInteractable());
    rig.Press();
    EXPECT_EQ(rig.button->GetTransform().LocalScale(), (platform::Vector3{1, 1, 1}));
    platform::PointerEventData data;
    rig.button->OnPointerClick(data);
    // Click() reaches the callbacks without a pointer event, so it has to respect the interaction
    // flag as well as OnPointerClick does.
    rig.button->Click();
    EXPECT_EQ(clicks, 0);
    // Initialising again, with the form that takes event data, does not make the button
    // interactable. The last argument only sets the object active, so the press below still counts
    // no downs.
    rig.button->Initialize(
        rig.ui, [&](platform::PointerEventData&) { ++clicks; }, [&](platform::PointerEventData&) { ++downs; },
        [&](platform::PointerEventData&) {}, true);
    rig.Press();
    EXPECT_EQ(downs, 0);
}

TEST(CustomButton, AClickRunsTheToolkitListenersThenTheDataCallbackThenTheClickCallback) {
    ButtonRig rig;
    std::vector<std::string> order;
    // Subscribed once, before either Initialize. The listener appears in both expected orders, so
    // initialising must not clear it.
    rig.button->OnClick.Subscribe([&] { order.push_back("listener"); });
    rig.button->Initialize(
        rig.ui, [&](platform::PointerEventData&) { order.push_back("data"); },
        [&](platform::PointerEventData&) { order.push_back("down"); },
        [&](platform::PointerEventData&) { order.push_back("up"); }, true);
    rig.Press();
    rig.Release();
    platform::PointerEventData data;
    rig.button->OnPointerClick(data);
    EXPECT_EQ(order, (std::vector<std::string>{"down", "up", "listener", "data"}));
    order.clear();
    // The second Initialize adds a click callback and passes no data callback, yet the one from
    // the first call stays. One click then gives listener, data, click, so a button that is
    // initialised again keeps callbacks of the other kind.
    rig.button->Initialize(
        rig.ui, [&] { order.push_back("click"); }, true);
    rig.button->OnPointerClick(data);
    EXPECT_EQ(order, (std::vector<std::string>{"listener", "data", "click"}))
        << "the click callback replaces none";
}

TEST(CustomButton, SetInteractionColoursTheImageWithTheNormalOrTheDisabledColour) {
    ButtonRig rig;
    // The two colours differ in every channel, alpha included, so the comparisons cannot pass with
    // the wrong one.
    rig.button->Colors.NormalColor = platform::Color{0.9f, 0.9f, 0.9f, 1};
    rig.button->Colors.DisabledColor = platform::Color{0.5f, 0.5f, 0.5f, 0.5f};
    rig.button->SetInteraction(false);
    EXPECT_FALSE(rig.button->Interactable);
    EXPECT_EQ(rig.button->GetImage()->Color, rig.button->Colors.DisabledColor);
    rig.button->SetInteraction(true);
    EXPECT_EQ(rig.button->GetImage()->Color, rig.button->Colors.NormalColor);
}

TEST(CustomButton, InitializeSetsTheObjectActiveOrInactive) {
    ButtonRig rig;
    rig.button->Initialize(
        rig.ui, [] {}, false);
    EXPECT_FALSE(rig.button->GetGameObject().ActiveSelf());
    // The object is inactive by now, so this also shows that Initialize works on an inactive
    // button and can bring it back.
    rig.button->Initialize(
        rig.ui, [] {}, true);
    EXPECT_TRUE(rig.button->GetGameObject().ActiveSelf());
}

TEST(CustomToggle, AClickFlipsTheToggleThenRunsItsCallbacksUnlessNotInteractable) {
    ButtonRig rig;
    // Records the state as the callback sees it. The toggle starts on, so two clicks must give
    // false and then true; a callback run before the flip would record true, false.
    std::vector<bool> seen;
    rig.toggle->Initialize(
        rig.ui, [&] { seen.push_back(rig.toggle->IsOn()); }, true);
    platform::PointerEventData data;
    rig.toggle->OnPointerClick(data);
    rig.toggle->OnPointerClick(data);
    EXPECT_EQ(seen, (std::vector<bool>{false, true})) << "the callback sees the flipped state";
    rig.toggle->SetInteraction(false);
    rig.toggle->OnPointerClick(data);
    // The third click is ignored completely: no new entry is recorded and the toggle stays on, as
    // the second click left it.
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_TRUE(rig.toggle->IsOn());
}

}  // namespace
