/*
 * Checks the tutorial panel's intro, in which three cards, the play button and the background move
 * to their places within 0.85 s, and its reverse, which leads into the game. TutorialRig reads the
 * positions and the alpha and counts how often the game starts, while the tests advance the engine
 * in steps set just before and after the moments that matter.
 */
#include <gtest/gtest.h>

#include "panels/TutorialPanel.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/CustomButton.h"
#include "ui/InterfaceFixture.h"

namespace {

struct TutorialRig : InterfaceFixture {
    TutorialRig() {
        panel = Panel<TutorialPanel>(Panels::Tutorial);
        // Counts starts instead of setting a flag, so that a second start would be noticed.
        game->OnStartGame.Subscribe([this] { ++starts; });
    }
    float CardY(std::size_t i) const { return panel->Steps[i]->AnchoredPosition().y; }
    float ButtonY() const { return panel->ButtonPlay->GetRectTransform()->AnchoredPosition().y; }
    float BackgroundAlpha() const { return panel->GetGameObject().GetComponent<platform::Image>()->Color.a; }
    TutorialPanel* panel = nullptr;
    int starts = 0;
};

TEST(TutorialPanel, EverythingWaitsAtItsStartAndTheIntroBringsItInWithin085Seconds) {
    TutorialRig rig;
    ASSERT_NE(rig.panel, nullptr);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(rig.CardY(i), TutorialPanel::STEPS_INITIAL_POS[i]);
    EXPECT_FLOAT_EQ(rig.ButtonY(), TutorialPanel::BUTTON_PLAY_INITIAL_POS);
    EXPECT_FLOAT_EQ(rig.BackgroundAlpha(), 0);
    rig.engine.AdvanceSeconds(1.0);
    EXPECT_FLOAT_EQ(rig.CardY(0), TutorialPanel::STEPS_INITIAL_POS[0])
        << "nothing plays before the panel shows";

    rig.panel->ShowPanel();
    rig.engine.AdvanceSeconds(0.2);
    EXPECT_GT(rig.CardY(0), 0.0f) << "card 0 is most of the way up";
    EXPECT_FLOAT_EQ(rig.ButtonY(), TutorialPanel::BUTTON_PLAY_INITIAL_POS) << "the button starts at 0.45 s";
    // Together 0.9 s since the show, just past the 0.85 s of the whole intro.
    rig.engine.AdvanceSeconds(0.7);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(rig.CardY(i), TutorialPanel::STEPS_TARGET_POS[i]);
    EXPECT_FLOAT_EQ(rig.ButtonY(), TutorialPanel::BUTTON_PLAY_TARGET_POS);
    EXPECT_FLOAT_EQ(rig.BackgroundAlpha(), TutorialPanel::BACKGROUND_ALPHA);
}

TEST(TutorialPanel, PlayRunsTheIntroBackwardsAndStartsTheGameAfterPoint8Seconds) {
    TutorialRig rig;
    rig.panel->ShowPanel();
    rig.engine.AdvanceSeconds(1.0);
    rig.panel->ButtonPlay->Click();
    // The game starts at 0.8 s while the way back takes 0.85 s, so the checks at 0.78 s and 0.82 s
    // enclose the start. The cards finish their way after the panel is hidden, without starting
    // the game again.
    rig.engine.AdvanceSeconds(0.78);
    EXPECT_EQ(rig.starts, 0);
    EXPECT_TRUE(rig.panel->IsShown());
    rig.engine.AdvanceSeconds(0.04);
    EXPECT_EQ(rig.starts, 1);
    EXPECT_FALSE(rig.panel->IsShown());
    EXPECT_GT(rig.CardY(0), TutorialPanel::STEPS_INITIAL_POS[0]) << "0.05 s of the way back still to go";
    rig.engine.AdvanceSeconds(0.1);
    EXPECT_FLOAT_EQ(rig.CardY(0), TutorialPanel::STEPS_INITIAL_POS[0]);
    EXPECT_EQ(rig.starts, 1);
}

TEST(TutorialPanel, ShowingAgainReplaysTheIntroFromWhereItStands) {
    TutorialRig rig;
    rig.panel->ShowPanel();
    rig.engine.AdvanceSeconds(1.0);
    rig.panel->FadeOutAnimation();
    // The button moves from 0.45 s of the intro onwards, so 0.3 s into the reverse it stands at
    // the place of 0.55 s, partly down.
    rig.engine.AdvanceSeconds(0.3);
    const float midway = rig.ButtonY();
    ASSERT_LT(midway, TutorialPanel::BUTTON_PLAY_TARGET_POS);
    rig.panel->ShowPanel();
    // One frame is enough to tell the cases apart: a restart would put the button back at its
    // initial position, below midway.
    rig.engine.Step();
    EXPECT_GE(rig.ButtonY(), midway) << "forwards from where it stood, not from the start";
    rig.engine.AdvanceSeconds(1.0);
    EXPECT_FLOAT_EQ(rig.ButtonY(), TutorialPanel::BUTTON_PLAY_TARGET_POS);
}

}  // namespace
