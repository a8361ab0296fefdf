/*
 * Drives a toggle, a slider and a text field with simulated pointer and keyboard input, and checks
 * their values, visuals and notifications. Controls are built in code under the fixture's root,
 * and subscribed lambdas record what each control reports, so a missing or extra event shows up as
 * a wrong list. Pointer positions are screen pixels on a 1080 × 1920 screen where one layout unit
 * is one pixel. The text field tests share one field wired in SetUp; their text and key events are
 * only queued until a frame is stepped.
 */
#include <gtest/gtest.h>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiTestSupport.h"

using namespace platform;
using platform::testing::UiFixture;

namespace {

constexpr Vector2 CENTRE{540, 960};

class ControlsTest : public ::testing::Test, public UiFixture {};

TEST_F(ControlsTest, ToggleFlipsOnClickAndShowsItsCheckmarkOnlyWhileOn) {
    Image& box = UiBuilder::CreateImage(Root(), "Sound", RectPlacement::At({0.5f, 0.5f}, {}, {200, 200}),
                                        Color::White());
    Toggle& toggle = box.GetGameObject().AddComponent<Toggle>();
    Image& mark =
        UiBuilder::CreateImage(box.GetTransform(), "Mark", RectPlacement::Stretch(), Color::Green());
    toggle.Checkmark = &mark;
    std::vector<bool> changes;
    toggle.OnValueChanged.Subscribe([&](bool on) { changes.push_back(on); });

    // Nothing has set the toggle yet, and the first tap turns it off, so this also pins down that
    // a new toggle starts on.
    Tap(CENTRE);
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_EQ(mark.RenderAlpha(), 0.0f);
    Tap(CENTRE);
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_EQ(mark.RenderAlpha(), 1.0f);
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));

    // The silent set puts the toggle off first, so a tap that got through would turn it on.
    // Neither step may add to the two recorded changes.
    toggle.SetIsOnWithoutNotify(false);
    toggle.Interactable = false;
    Tap(CENTRE);
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(ControlsTest, SliderTakesItsValueFromThePointerAndMovesItsFill) {
    Image& track = UiBuilder::CreateImage(Root(), "Score", RectPlacement::At({0.5f, 0.5f}, {}, {1000, 50}),
                                          Color::White());
    Slider& slider = track.GetGameObject().AddComponent<Slider>();
    slider.MaxValue = 10;
    slider.WholeNumbers = true;
    // The fill's anchors both sit at x 0 and its size delta is zero, so its width comes only from
    // how far its x anchors are spread over the track.
    RectTransform& fill =
        UiBuilder::CreateElement(track.GetTransform(), "Fill", {{0, 0}, {0, 1}, {}, {}, {0.5f, 0.5f}});
    slider.FillRect = &fill;
    std::vector<float> changes;
    slider.OnValueChanged.Subscribe([&](float v) { changes.push_back(v); });

    // 260 of 1000 px on a 0 to 10 scale is 2.6, which whole numbers round to 3; cutting off the
    // fraction would give 2. The later 740 px is 7.4 and rounds to 7.
    Press({40 + 260, 960});  // the track runs from x 40 to 1040
    EXPECT_EQ(slider.Value(), 3.0f);
    MoveTo({40 + 740, 960});
    EXPECT_EQ(slider.Value(), 7.0f);
    // The drag stays with the slider beyond the track's end, and the value stops at the maximum.
    // Releasing at the same place adds no fourth change.
    MoveTo({2000, 960});
    EXPECT_EQ(slider.Value(), 10.0f);
    Release({2000, 960});
    EXPECT_EQ(changes, (std::vector<float>{3, 7, 10}));
    EXPECT_NEAR(fill.GetScreenRect().width, 1000.0f, 1e-2f);

    slider.SetValue(-4);  // clamped
    EXPECT_EQ(slider.Value(), 0.0f);
    EXPECT_NEAR(fill.GetScreenRect().width, 0.0f, 1e-2f);
    slider.Interactable = false;
    // At x 1000 an active slider would read 9.6, rounded to 10, so a value of 0 shows that the tap
    // was ignored.
    Tap({1000, 960});
    EXPECT_EQ(slider.Value(), 0.0f);
}

class InputFieldTest : public ControlsTest {
protected:
    Image& box = UiBuilder::CreateImage(Root(), "Name", RectPlacement::At({0.5f, 0.5f}, {}, {600, 120}),
                                        Color::White());
    InputField& field = box.GetGameObject().AddComponent<InputField>();
    Text& label = UiBuilder::CreateText(box.GetTransform(), "Text", RectPlacement::Stretch(), "", 40);
    Text& placeholder =
        UiBuilder::CreateText(box.GetTransform(), "Placeholder", RectPlacement::Stretch(), "Your name", 40);
    std::vector<std::string> changes, ends;

    void SetUp() override {
        field.TextComponent = &label;
        field.Placeholder = &placeholder;
        field.SetTextWithoutNotify("");
        field.OnValueChanged.Subscribe([this](const std::string& t) { changes.push_back(t); });
        field.OnEndEdit.Subscribe([this](const std::string& t) { ends.push_back(t); });
    }
    void Type(std::string_view text) {
        input.PushText(text);
        engine.StepFrames(1);
    }
    // Press and release arrive within one frame, so the field must react even though the key is
    // already up again. The method hides the type of the same name, hence the qualified parameter.
    void Key(platform::Key key) {
        input.PushKeyDown(key);
        input.PushKeyUp(key);
        engine.StepFrames(1);
    }
};

TEST_F(InputFieldTest, TypingNeedsFocusAndEnterEndsTheEdit) {
    // Text sent without focus is dropped, not kept for later: the first recorded change is "Ann".
    Type("ignored");
    EXPECT_EQ(field.GetText(), "");
    Tap(CENTRE);
    EXPECT_TRUE(field.IsFocused());
    Type("Ann");
    Type("a");
    EXPECT_EQ(label.GetText(), "Anna");
    EXPECT_EQ(placeholder.RenderAlpha(), 0.0f);
    Key(Key::Enter);
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(changes, (std::vector<std::string>{"Ann", "Anna"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"Anna"}));
}

TEST_F(InputFieldTest, CharacterLimitAndBackspaceCountCharactersNotBytes) {
    field.CharacterLimit = 5;
    Tap(CENTRE);
    Type("Jos\xC3\xA9 Maria");  // "José Maria": é is two bytes, one character
    // Five characters are J, o, s, é and the space, which take six bytes. A limit counted in bytes
    // would lose the space.
    EXPECT_EQ(field.GetText(), "Jos\xC3\xA9 ");
    Key(Key::Backspace);
    // The second backspace must take both bytes of é; removing one would leave invalid UTF-8.
    Key(Key::Backspace);
    EXPECT_EQ(field.GetText(), "Jos");
}

TEST_F(InputFieldTest, PressElsewhereEndsTheEditAndSilentSetDoesNotNotify) {
    Tap(CENTRE);
    Type("Bo");
    // The box covers x 240 to 840 and y 900 to 1020, so this press lands outside it.
    Tap({100, 100});
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"Bo"}));

    field.SetTextWithoutNotify("");
    EXPECT_EQ(changes, (std::vector<std::string>{"Bo"}));
    EXPECT_EQ(placeholder.RenderAlpha(), 1.0f);
}

TEST_F(InputFieldTest, NonInteractableFieldTakesNoFocus) {
    // The field's own flag stays untouched; the group on its object alone must block focus.
    box.GetGameObject().AddComponent<CanvasGroup>().Interactable = false;
    Tap(CENTRE);
    Type("x");
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(field.GetText(), "");
}

}  // namespace
