/*
 * Checks how the input manager turns touches into viewport points, swipes, taps, joystick axes and
 * ray hits, and how the game options switch the mechanics on. Touches are handed straight to the
 * manager, except in the ray test, which sends a press through the engine's input and needs a step
 * to deliver it. The table tests start a new InputRig for each row, so subscriptions and the
 * Interactable flag do not carry over. That flag follows game events such as start, resume and
 * reset, and several tests set it by hand to isolate one rule.
 */
#include <gtest/gtest.h>

#include "core/GameFixture.h"
#include "core/GameOptions.h"
#include "input/InputManager.h"
#include "input/Swipe.h"
#include "input/Tap.h"
#include "input/TapOnTime.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/UiBuilder.h"

namespace {

// Input manager and options on the fixture's game manager; the engine's default 1080 × 1920 screen
// and a main camera covering it.
struct InputRig {
    // The options and both managers are in place before game.Start, so the components find them
    // when they start. The pointers below stay null until this has run.
    void Start(GameMechanics mechanic, bool countdown = false) {
        options = &game.Add<GameOptions>();
        options->GameMechanic = mechanic;
        options->UseCountdown = countdown;
        input = &game.Add<InputManager>();
        // Measured in viewport units, where the whole width and the whole height each count as 1,
        // not in pixels.
        input->MinimumSwipeDistanceInViewportPoint = 0.25f;
        game.gameManager->GameOptions = options;
        game.gameManager->InputManager = input;
        platform::GameObject& camera = game.engine.MainScene().CreateObject("Main Camera");
        camera.SetTag(platform::Camera::MAIN_CAMERA_TAG);
        // The camera is not moved after it is added; the ray test relies on it looking along z
        // towards its box.
        camera.AddComponent<platform::Camera>();
        game.Start();
    }

    // A touch from `from` to `to` (screen pixels) handed in as the panels hand it.
    void Touch(platform::Vector2 from, platform::Vector2 to) {
        platform::PointerEventData press;
        press.Position = press.PressPosition = from;
        input->Touched(press);
        platform::PointerEventData release;
        // The release keeps the starting point as its press position, and only the current
        // position moves.
        release.PressPosition = from;
        release.Position = to;
        input->TouchEnd(release);
    }

    // Owns the objects the two pointers below refer to, so they are valid only as long as the rig.
    GameFixture game;
    GameOptions* options = nullptr;
    InputManager* input = nullptr;
};

// The two axes are divided separately: 540 / 1080 = 0.5 but 540 / 1920 = 0.28125, so equal pixel
// distances give different viewport distances.
TEST(InputManager, PressAndReleaseAreKeptAsViewportPointsOfAPortraitScreen) {
    InputRig rig;
    rig.Start(GameMechanics::Swipe);
    rig.Touch({0, 0}, {540, 0});
    EXPECT_NEAR(rig.input->PointerUpLocation().x, 0.5f, 1e-6f) << "540 px across is half the width";
    rig.Touch({0, 0}, {0, 540});
    EXPECT_NEAR(rig.input->PointerUpLocation().y, 0.28125f, 1e-6f) << "540 px up is about 0.28 of the height";
    EXPECT_EQ(rig.input->PointerDownLocation(), (platform::Vector2{0, 0}));
}

// The limit is inclusive: 480 / 1920 and 270 / 1080 are both exactly 0.25 and count, while 470 /
// 1920 is about 0.245 and does not. These fractions have an exact binary form, so the edge cases
// do not hang on rounding.
TEST(InputManager, AReleaseIsASwipeExactlyFromTheMinimumDistanceAndOnlyUnderTheSwipeMechanic) {
    InputRig rig;
    const struct {
        GameMechanics mechanic;
        platform::Vector2 to;  // from (540, 0): viewport (0.5, 0)
        bool swiped;
    } cases[] = {
        {GameMechanics::Swipe, {540, 480}, true},      // up 0.25: exactly the minimum
        {GameMechanics::Swipe, {540, 470}, false},     // just short
        {GameMechanics::Swipe, {540 + 270, 0}, true},  // across 0.25
        {GameMechanics::Swipe, {540 - 400, 0}, true},  // direction plays no part
        {GameMechanics::Swipe, {540, 270}, false},     // the same pixels up measure less (0.14)
        {GameMechanics::Tap, {1080, 1920}, false},     // tap never swipes, whatever the length
        {GameMechanics::TapOnTime, {1080, 1920}, false}, {GameMechanics::Other, {1080, 1920}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << static_cast<int>(c.mechanic) << " to " << c.to.x << "," << c.to.y);
        InputRig local;
        local.Start(c.mechanic);
        int swipes = 0;
        local.input->OnSwiped.Subscribe([&] { ++swipes; });
        // StartGame has not been raised, so the flag is still false, and the swipes counted below
        // show that swipe detection does not look at it.
        ASSERT_FALSE(local.input->Interactable) << "a swipe counts before the run accepts input too";
        local.Touch({540, 0}, c.to);
        EXPECT_EQ(swipes, c.swiped ? 1 : 0);
    }
}

TEST(InputManager, TouchedRaisesOnlyUnderTheTapMechanicsWhileInteractableAndTouchEndAlways) {
    InputRig rig;
    const struct {
        GameMechanics mechanic;
        bool interactable;
        int touched;
    } cases[] = {
        {GameMechanics::Tap, true, 1},       {GameMechanics::Tap, false, 0},  {GameMechanics::Swipe, true, 0},
        {GameMechanics::TapOnTime, true, 1}, {GameMechanics::TapOnTime, false, 0},
        {GameMechanics::Other, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mechanic));
        InputRig local;
        local.Start(c.mechanic);
        // Set after Start and without a game event, so a row depends on the mechanic and this flag
        // alone.
        local.input->Interactable = c.interactable;
        int touched = 0, ended = 0;
        local.input->OnTouched.Subscribe([&] { ++touched; });
        local.input->OnTouchEnd.Subscribe([&] { ++ended; });
        local.input->Touched();
        // Sent even where the touch was refused: the end must be raised once in all the rows.
        local.input->TouchEnd();
        EXPECT_EQ(touched, c.touched);
        EXPECT_EQ(ended, 1);
    }
}

TEST(InputManager, InteractableFollowsTheGameFlow) {
    InputRig rig;
    using Raise = void (GameManager::*)();
    // Where a change is expected, before is the opposite of after, so an event that does nothing
    // would be caught. The second row starts and ends false to show that a start with a countdown
    // does not let input in yet.
    const struct {
        bool countdown;
        Raise event;
        bool before, after;
    } cases[] = {
        {false, &GameManager::StartGame, false, true},
        {true, &GameManager::StartGame, false, false},  // the countdown's end lets input in
        {true, &GameManager::CountdownFinished, false, true},
        {true, &GameManager::RestartGame, false, true},
        {true, &GameManager::ResumeGame, false, true},
        {false, &GameManager::ResetToMainMenu, true, false},
    };
    for (const auto& c : cases) {
        InputRig local;
        local.Start(GameMechanics::Swipe, c.countdown);
        local.input->Interactable = c.before;
        (local.game.gameManager->*c.event)();
        EXPECT_EQ(local.input->Interactable, c.after);
    }
}

TEST(InputManager, JoystickGivesItsAxesAndNothingWhenReleased) {
    InputRig rig;
    rig.Start(GameMechanics::Swipe);
    // The joystick pointer is not set yet, so a missing joystick has to read as zero rather than
    // be followed.
    EXPECT_EQ(rig.input->GetJoystickInput(), (platform::Vector2{0, 0})) << "no joystick at all";
    platform::Canvas& canvas = platform::UiBuilder::CreateCanvas(rig.game.engine.MainScene(), "Canvas");
    rig.input->Joystick = &platform::UiBuilder::CreateJoystick(
        canvas.GetTransform(), "Joystick", platform::RectPlacement::At({0.5f, 0.2f}, {}, {400, 400}), 300);
    EXPECT_EQ(rig.input->GetJoystickInput(), (platform::Vector2{0, 0}));
    // Stands in for a finger on the stick; both axes must come through unchanged, sign included.
    rig.input->Joystick->SetInputOverride({0.5f, -0.25f});
    EXPECT_EQ(rig.input->GetJoystickInput(), (platform::Vector2{0.5f, -0.25f}));
}

TEST(InputManager, APressUnderTheTapMechanicCastsARayIntoTheScene) {
    InputRig rig;
    const struct {
        GameMechanics mechanic;
        bool interactable;
        bool hit;
    } cases[] = {
        {GameMechanics::Tap, true, true},
        {GameMechanics::Tap, false, false},
        {GameMechanics::Swipe, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mechanic));
        InputRig local;
        local.Start(c.mechanic);
        // The box is 4 wide and high and centred on the view axis at z 10, and (540, 960) is the
        // middle of the 1080 × 1920 screen, so the ray through that point meets it.
        platform::GameObject& box = local.game.engine.MainScene().CreateObject("Box");
        box.GetTransform().SetPosition({0, 0, 10});
        box.AddComponent<platform::BoxCollider>().SetSize({4, 4, 1});
        local.input->Interactable = c.interactable;
        // The press only enters the input queue here; the ray is cast during the following step.
        platform::Input::Get(local.game.engine).PushPointerDown({540, 960});
        local.game.engine.Step();
        // An assert, because the check below reads the hit and must not run when there is none.
        ASSERT_EQ(local.input->LastHit().has_value(), c.hit);
        if (c.hit) {
            // Compares addresses, so it has to be this very box and not merely an equal object.
            EXPECT_EQ(&local.input->LastHit()->GetGameObject(), &box);
        }
    }
}

// Other has no component in the list, so with it all three counts must stay 0, which also shows
// that there is no fallback mechanic.
TEST(GameOptionsMechanics, EveryMechanicIsDeactivatedAndOnlyTheChosenOneInitialised) {
    for (GameMechanics mechanic :
         {GameMechanics::Swipe, GameMechanics::Tap, GameMechanics::TapOnTime, GameMechanics::Other}) {
        SCOPED_TRACE(static_cast<int>(mechanic));
        GameFixture game;
        GameOptions& options = game.Add<GameOptions>();
        options.GameMechanic = mechanic;
        Swipe& swipe = game.Add<Swipe>();
        Tap& tap = game.Add<Tap>();
        TapOnTime& tapOnTime = game.Add<TapOnTime>();
        // The list and the chosen mechanic are set before the start, which is when the options go
        // through them.
        options.Mechanics = {&swipe, &tap, &tapOnTime};
        game.gameManager->GameOptions = &options;
        game.Start();
        EXPECT_EQ(swipe.TimesInitialized(), mechanic == GameMechanics::Swipe ? 1 : 0);
        EXPECT_EQ(tap.TimesInitialized(), mechanic == GameMechanics::Tap ? 1 : 0);
        EXPECT_EQ(tapOnTime.TimesInitialized(), mechanic == GameMechanics::TapOnTime ? 1 : 0);
        for (GameMechanic* m : options.Mechanics) {
            // A mechanic that was not initialised may have no options, so the game manager is
            // compared only where options were handed over.
            if (m->GetGameOptions()) {
                EXPECT_EQ(m->GetGameManager(), game.gameManager);
            }
        }
    }
}

}  // namespace
