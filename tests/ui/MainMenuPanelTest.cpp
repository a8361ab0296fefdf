/*
 * Plays the main menu inside the complete game scene and checks how it starts a run, what it shows
 * and when it reacts. The chosen mechanic goes into the options, the scene builder makes the menu
 * from them, and the tests then send taps and drags through the engine's input. Starts are counted
 * by subscribing to OnStartGame, so a gesture that starts twice fails just like one that starts
 * nothing. The name test sets the field and calls StartGame directly instead.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/MainMenuBuilder.h"
#include "core/GameOptions.h"
#include "doll/PlayerManager.h"
#include "platform/scene/Transform.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "ui/CustomButton.h"
#include "ui/InterfaceFixture.h"
#include "ui/MainMenuPanel.h"

namespace {

// Changes the mechanic alone; the other options keep their defaults.
GameOptionsContent WithMechanic(GameMechanics mechanic) {
    GameOptionsContent options;
    options.GameMechanic = mechanic;
    return options;
}

// The middle of the play button, in screen pixels.
platform::Vector2 PlayButtonCentre(InterfaceFixture& fixture) {
    // The menu is used without a null check, so call this only on a fixture whose scene has loaded
    // with a main menu.
    const platform::Vector3 at =
        fixture.Panel<MainMenuPanel>(Panels::MainMenu)->ButtonPlay->GetTransform().Position();
    return {at.x, at.y};
}

TEST(MainMenuPanel, TheMechanicChoosesBetweenTapAndSwipeToPlay) {
    // Each mechanic answers to exactly one gesture. Swipe ignores a tap on the label, and the
    // other three, Other included, ignore the swipe.
    const struct {
        GameMechanics mechanic;
        const char* label;
        bool tapStarts, swipeStarts;
    } cases[] = {
        {GameMechanics::Swipe, "SWIPE TO PLAY", false, true},
        {GameMechanics::Tap, "TAP TO PLAY", true, false},
        {GameMechanics::TapOnTime, "TAP TO PLAY", true, false},
        {GameMechanics::Other, "TAP TO PLAY", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        for (bool bySwipe : {false, true}) {
            // A start hides the menu, so each gesture gets a fresh game: four mechanics with two
            // gestures make eight.
            InterfaceFixture fixture(WithMechanic(c.mechanic));
            auto* menu = fixture.Panel<MainMenuPanel>(Panels::MainMenu);
            ASSERT_NE(menu, nullptr);
            EXPECT_EQ(menu->TextPlayButton->GetText(), c.label);
            EXPECT_EQ(menu->IsSwipeMode(), c.mechanic == GameMechanics::Swipe);
            int starts = 0;
            fixture.game->OnStartGame.Subscribe([&] { ++starts; });
            const platform::Vector2 play = PlayButtonCentre(fixture);
            if (bySwipe)
                fixture.Drag(540, 900, 540, 1500);  // a swipe up across the middle of the menu
            else
                fixture.Tap(play.x, play.y);  // a tap on the play label
            // Compares the exact count, so for Tap a tap must give 1 and a swipe 0; a gesture
            // handled twice would give 2 and fail.
            EXPECT_EQ(starts, (bySwipe ? c.swipeStarts : c.tapStarts) ? 1 : 0) << (bySwipe ? "swipe" : "tap");
            if (starts) {
                EXPECT_FALSE(menu->IsShown()) << "the run hides the menu";
            }
        }
    }
}

TEST(MainMenuPanel, InTapModeThePlayLabelPulsesForEver) {
    InterfaceFixture tap(WithMechanic(GameMechanics::Tap));
    const platform::Transform& label =
        tap.Panel<MainMenuPanel>(Panels::MainMenu)->TextPlayButton->GetTransform();
    // Both begin on the wrong side of the resting scale of 1, so the first sample replaces them
    // and a label that never moves cannot reach the peak.
    float largest = 0, smallest = 2;
    // The 120 frames have to cover both ends of the pulse. A frame may fall just beside the peak
    // or the low point, which is why the checks below allow 0.005.
    for (int i = 0; i < 120; ++i) {
        tap.engine.Step();
        largest = std::max(largest, label.LocalScale().x);
        smallest = std::min(smallest, label.LocalScale().x);
    }
    EXPECT_NEAR(largest, MainMenuPanel::PULSE_SCALE, 0.005f);
    EXPECT_NEAR(smallest, 1.0f, 0.005f);

    InterfaceFixture swipe(WithMechanic(GameMechanics::Swipe));
    swipe.engine.StepFrames(30);
    // Compared exactly, because in swipe mode nothing may touch the label's scale.
    EXPECT_EQ(swipe.Panel<MainMenuPanel>(Panels::MainMenu)->TextPlayButton->GetTransform().LocalScale().x,
              1.0f);
}

TEST(MainMenuPanel, TheMenuComesBackOnTheReturnAndListensToSwipesOnlyWhileShown) {
    InterfaceFixture fixture(WithMechanic(GameMechanics::Swipe));
    auto* menu = fixture.Panel<MainMenuPanel>(Panels::MainMenu);
    int starts = 0;
    fixture.game->OnStartGame.Subscribe([&] { ++starts; });
    fixture.Drag(540, 900, 540, 1500);
    ASSERT_EQ(starts, 1);
    fixture.Drag(540, 900, 540, 1500);  // on the HUD now: no second start
    EXPECT_EQ(starts, 1);
    // The coins change while the menu is hidden, so the "40" below shows that the menu takes up
    // the current count when it returns.
    fixture.game->PlayerManager->CoinCountUpdated(40);
    fixture.game->ResetToMainMenu();
    fixture.game->ResetToMainMenu();  // shown twice in a row: still one start per swipe
    EXPECT_TRUE(menu->IsShown());
    EXPECT_EQ(menu->CoinCount->GetText(), "40");
    EXPECT_EQ(menu->LevelNumber->GetText(), "LEVEL 1");
    // One start so far and one swipe more must make 2. If each showing of the menu added its own
    // swipe listener, the two resets above would make this swipe count more than once.
    fixture.Drag(540, 900, 540, 1500);
    EXPECT_EQ(starts, 2);
}

TEST(MainMenuPanel, OpeningAndClosingTheSettingsLeavesTheMenuOpenAndUnchanged) {
    InterfaceFixture fixture(WithMechanic(GameMechanics::Tap));
    auto* menu = fixture.Panel<MainMenuPanel>(Panels::MainMenu);
    UIPanel* settings = fixture.game->UIManager->GetPanel(Panels::Settings);
    const std::string level = menu->LevelNumber->GetText();
    const platform::Vector3 gear = menu->ButtonSettings->GetTransform().Position();
    fixture.Tap(gear.x, gear.y);
    EXPECT_TRUE(settings->IsShown());
    EXPECT_TRUE(menu->IsShown());
    int starts = 0;
    fixture.game->OnStartGame.Subscribe([&] { ++starts; });
    // The same point starts a run in tap mode when no panel lies over it, so a count of 0 here
    // comes from the open settings.
    const platform::Vector2 play = PlayButtonCentre(fixture);
    fixture.Tap(play.x, play.y);
    EXPECT_EQ(starts, 0) << "the settings' backdrop keeps the tap off the menu";
    settings->HidePanel();
    EXPECT_TRUE(menu->IsShown());
    EXPECT_EQ(menu->LevelNumber->GetText(), level);
}

TEST(MainMenuPanel, ATypedNameIsSavedWhenTheRunStartsAndAnUnnamedPlayerSeesAnEmptyField) {
    InterfaceFixture fixture;  // the game's options offer the name field
    platform::InputField* field = fixture.game->GameOptions->NameInputField();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetText(), "") << "\"Player\" shows as the empty field's placeholder";
    EXPECT_EQ(field->GetTransform().Parent(),
              &fixture.Panel<MainMenuPanel>(Panels::MainMenu)->GetTransform());
    // Only the field changes here. The player's name is checked after StartGame, which is the step
    // that saves it.
    field->SetText("Mia");
    fixture.game->StartGame();
    EXPECT_EQ(fixture.game->PlayerManager->GetName(), "Mia");
    fixture.game->ResetToMainMenu();
    EXPECT_EQ(field->GetText(), "Mia") << "the menu refills the field";
}

}  // namespace
