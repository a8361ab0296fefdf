/*
 * Drives an animator on a real engine, checking how triggers, typed parameters, the passing of
 * time and direct play calls move it between states. The shared fixture owns the engine, one
 * object with the animator and a list of entered state names, filled by a subscription. Tests
 * usually install a controller first, which empties that list, then act, step a number of frames
 * and compare state, time or list. Time moves only through stepped frames, so each expected time
 * is a frame count divided by 60. Table-driven suites build on the same fixture, and the last test
 * checks the controller without an engine.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/Engine.h"
#include "platform/util/DebugLog.h"

using namespace platform;

namespace {

// One stepped frame advances game time by this much at time scale 1, so 30 frames make 0.5 s.
constexpr float FRAME = 1.0f / 60.0f;
// Absorbs the rounding of summed frame times while staying far below one frame (about 0.0167 s),
// so being a single frame off still fails a test.
constexpr float TIME_TOLERANCE = 1e-3f;

// A doll-like controller: Idle <-> Walk on triggers, Drop from any state (plays once, back to
// Idle), Sit only from Idle.
std::shared_ptr<AnimatorController> MakeDollController() {
    // The states come before the exit and the transitions because both are refused when they name
    // a state that does not exist. Idle must be added first, since the first state is the default.
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Idle", 1.0f, true);
    controller->AddState("Walk", 1.0f, true);
    controller->AddState("Drop", 0.5f, false);
    controller->AddState("Sit", 2.0f, true);
    controller->SetExit("Drop", "Idle");
    // Naming a trigger here is enough to declare it: no AddParameter call is made, yet SetTrigger
    // accepts the name later.
    controller->AddTransition({.From = "Idle", .To = "Walk", .Trigger = "Walk"});
    controller->AddTransition({.From = "Walk", .To = "Idle", .Trigger = "Idle"});
    controller->AddTransition({.From = "Idle", .To = "Sit", .Trigger = "Sit"});
    // An empty From makes the transition available from any state.
    controller->AddTransition({.From = "", .To = "Drop", .Trigger = "Drop"});
    return controller;
}

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        animator.OnStateEntered.Subscribe([this](const std::string& name) { entered.push_back(name); });
        // Without this warm-up frame, StepFrames(n) in a test would not advance the state time by
        // n full frames.
        engine.StepFrames(1);  // the animator starts and updates from the next frame on
    }
    // Swaps the controller and then forgets the entries seen so far, so that a test's list starts
    // with its own first move and not with the default state. A test that compares the whole list
    // must therefore call this before it acts.
    void UseController(std::shared_ptr<AnimatorController> controller) {
        animator.SetController(std::move(controller));
        entered.clear();
    }

    // The order of these members matters: the object is created in the engine's scene and the
    // animator on that object, each by the initialiser of a reference that uses the member above
    // it.
    Engine engine;
    GameObject& doll = engine.MainScene().CreateObject("doll");
    Animator& animator = doll.AddComponent<Animator>();
    std::vector<std::string> entered;
};

TEST_F(AnimatorTest, WithoutAControllerATriggerEntersTheStateOfItsName) {
    EXPECT_EQ(animator.CurrentStateName(), "");
    // The state changes inside SetTrigger, with no frame stepped, and the listener hears of it at
    // once too.
    animator.SetTrigger("Walk");
    EXPECT_TRUE(animator.IsInState("Walk"));
    animator.SetTrigger("LevelEndPose");
    EXPECT_EQ(animator.CurrentStateName(), "LevelEndPose");
    EXPECT_EQ(animator.PreviousStateName(), "Walk");
    EXPECT_FALSE(animator.IsTriggerSet("LevelEndPose")) << "nothing is left waiting";
    EXPECT_EQ(entered, (std::vector<std::string>{"Walk", "LevelEndPose"}));
}

TEST_F(AnimatorTest, WithoutAControllerATriggerOfTheCurrentStateKeepsItRunningButPlayRestartsIt) {
    animator.SetTrigger("Walk");
    engine.StepFrames(30);
    animator.SetTrigger("Walk");
    // The second trigger left the time at 30 / 60 = 0.5 s, where a restart would have put it back
    // to 0.
    EXPECT_NEAR(animator.CurrentStateTime(), 30 * FRAME, TIME_TOLERANCE);
    EXPECT_EQ(entered.size(), 1u);
    animator.Play("Walk");
    // An exact comparison is fine here: Play sets the time to the start and no frame has run
    // since.
    EXPECT_EQ(animator.CurrentStateTime(), 0.0f);
    EXPECT_EQ(entered.size(), 2u);
}

TEST_F(AnimatorTest, WithAControllerATriggerFollowsItsTransitionAndIsConsumed) {
    UseController(MakeDollController());
    EXPECT_TRUE(animator.IsInState("Idle")) << "the first state is the default";
    animator.SetTrigger("Walk");
    // With a controller, too, a trigger that has an open transition is followed and used up within
    // the call, without waiting for an update.
    EXPECT_TRUE(animator.IsInState("Walk"));
    EXPECT_FALSE(animator.IsTriggerSet("Walk"));
    animator.SetTrigger("Drop");  // from any state
    EXPECT_TRUE(animator.IsInState("Drop"));
    EXPECT_EQ(animator.PreviousStateName(), "Walk");
}

TEST_F(AnimatorTest, ATriggerWithNoWayOutOfTheCurrentStateWaitsUntilOneOpens) {
    UseController(MakeDollController());
    animator.SetTrigger("Walk");
    animator.SetTrigger("Sit");  // only Idle leads to Sit
    engine.StepFrames(5);
    EXPECT_TRUE(animator.IsInState("Walk"));
    EXPECT_TRUE(animator.IsTriggerSet("Sit"));
    // Opens the way for the waiting trigger: this one leads from Walk to Idle, and from there Sit
    // can be followed. The list checked below shows that Idle is really entered on the way and not
    // skipped.
    animator.SetTrigger("Idle");
    engine.StepFrames(1);
    EXPECT_TRUE(animator.IsInState("Sit"));
    EXPECT_FALSE(animator.IsTriggerSet("Sit"));
    EXPECT_EQ(entered, (std::vector<std::string>{"Walk", "Idle", "Sit"}));
}

TEST_F(AnimatorTest, ResetTriggerClearsAWaitingTrigger) {
    UseController(MakeDollController());
    animator.SetTrigger("Walk");
    animator.SetTrigger("Sit");
    // Without this call the return to Idle would be followed by a move to Sit, as in the test
    // above.
    animator.ResetTrigger("Sit");
    animator.SetTrigger("Idle");
    engine.StepFrames(5);
    EXPECT_TRUE(animator.IsInState("Idle"));
    EXPECT_FALSE(animator.IsTriggerSet("Sit"));
}

TEST_F(AnimatorTest, AnyStateTriggerAimedAtTheCurrentStateNeitherRestartsItNorIsLost) {
    UseController(MakeDollController());
    animator.SetTrigger("Drop");
    // Ten frames are about 0.17 s, well inside Drop's 0.5 s, so the state cannot have ended by
    // itself when the second trigger arrives.
    engine.StepFrames(10);
    animator.SetTrigger("Drop");
    EXPECT_NEAR(animator.CurrentStateTime(), 10 * FRAME, TIME_TOLERANCE);
    EXPECT_TRUE(animator.IsTriggerSet("Drop"));
}

TEST_F(AnimatorTest, NonLoopingStateExitsToItsNextStateWhenItEnds) {
    UseController(MakeDollController());
    animator.Play("Drop");
    engine.StepFrames(29);  // just short of its 0.5 s
    EXPECT_TRUE(animator.IsInState("Drop"));
    // 29 frames are 0.483 s and 31 are 0.517 s. The test avoids checking at frame 30, where
    // rounding could put the summed time on either side of 0.5.
    engine.StepFrames(2);
    EXPECT_TRUE(animator.IsInState("Idle"));
    EXPECT_EQ(animator.PreviousStateName(), "Drop");
    // The part of the last step beyond Drop's end is carried into Idle: 31 / 60 - 0.5 is about
    // 0.017 s. Starting Idle at 0 would lose that time at every exit.
    EXPECT_NEAR(animator.CurrentStateTime(), 31 * FRAME - 0.5f, TIME_TOLERANCE) << "the overshoot is kept";
    EXPECT_EQ(entered, (std::vector<std::string>{"Drop", "Idle"}));
}

TEST_F(AnimatorTest, PlayStartsAtTheGivenNormalisedTime) {
    UseController(MakeDollController());
    animator.Play("Sit", 0.25f);
    // The start is a fraction of the state's length: 0.25 of Sit's 2 s is 0.5 s.
    EXPECT_NEAR(animator.CurrentStateTime(), 0.5f, TIME_TOLERANCE);
    EXPECT_NEAR(animator.CurrentStateNormalizedTime(), 0.25f, TIME_TOLERANCE);
}

// One condition on one parameter: set gives the parameter its value, and moves tells whether the
// transition must have been taken one frame later. The threshold is a float for integer parameters
// as well, and is left at 0 for the bool modes.
struct ConditionCase {
    const char* name;
    AnimatorParameter parameter;
    AnimatorConditionMode mode;
    float threshold;
    std::function<void(Animator&)> set;
    bool moves;
};

class AnimatorConditionTest : public AnimatorTest, public ::testing::WithParamInterface<ConditionCase> {};

// The transition has no trigger, so its condition alone decides. Unlike SetTrigger, the value
// setters never move the animator by themselves, which is why the state is checked both before and
// after the step.
TEST_P(AnimatorConditionTest, ConditionIsCheckedAtTheNextUpdate) {
    const ConditionCase& c = GetParam();
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("From", 1.0f, true);
    controller->AddState("To", 1.0f, true);
    // Declared before the transition, because AddTransition checks the mode against the
    // parameter's type and refuses a mismatch, such as Greater on a bool.
    controller->AddParameter(c.parameter);
    // Stops the test if the transition is refused; otherwise the cases that expect no move would
    // pass for the wrong reason.
    ASSERT_TRUE(controller->AddTransition(
        {.From = "From", .To = "To", .Conditions = {{c.parameter.Name, c.mode, c.threshold}}}));
    UseController(controller);
    c.set(animator);
    EXPECT_TRUE(animator.IsInState("From"));
    engine.StepFrames(1);
    EXPECT_EQ(animator.IsInState("To"), c.moves);
}

const AnimatorParameter BOOL_PARAMETER{"Grounded", AnimatorParameterType::Bool};
const AnimatorParameter FLOAT_PARAMETER{"Speed", AnimatorParameterType::Float};
const AnimatorParameter INTEGER_PARAMETER{"Pose", AnimatorParameterType::Integer};

// The comparisons are strict: 0.6 passes Greater 0.5, but 0.5 itself does not. NotEqualAtDefault
// sets nothing and expects no move, which holds only because an integer parameter starts at 0. The
// last argument turns each case's name into the test's name, so the names must be unique and use
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Modes, AnimatorConditionTest,
    ::testing::Values(ConditionCase{"IfTrue", BOOL_PARAMETER, AnimatorConditionMode::If, 0,
                                    [](Animator& a) { a.SetBool("Grounded", true); }, true},
                      ConditionCase{"IfFalse", BOOL_PARAMETER, AnimatorConditionMode::If, 0,
                                    [](Animator& a) { a.SetBool("Grounded", false); }, false},
                      ConditionCase{"IfNotFalse", BOOL_PARAMETER, AnimatorConditionMode::IfNot, 0,
                                    [](Animator& a) { a.SetBool("Grounded", false); }, true},
                      ConditionCase{"GreaterAbove", FLOAT_PARAMETER, AnimatorConditionMode::Greater, 0.5f,
                                    [](Animator& a) { a.SetFloat("Speed", 0.6f); }, true},
                      ConditionCase{"GreaterAtThreshold", FLOAT_PARAMETER, AnimatorConditionMode::Greater,
                                    0.5f, [](Animator& a) { a.SetFloat("Speed", 0.5f); }, false},
                      ConditionCase{"LessBelow", FLOAT_PARAMETER, AnimatorConditionMode::Less, 0.5f,
                                    [](Animator& a) { a.SetFloat("Speed", 0.4f); }, true},
                      ConditionCase{"GreaterOnInteger", INTEGER_PARAMETER, AnimatorConditionMode::Greater, 2,
                                    [](Animator& a) { a.SetInteger("Pose", 3); }, true},
                      ConditionCase{"EqualsMatch", INTEGER_PARAMETER, AnimatorConditionMode::Equals, 2,
                                    [](Animator& a) { a.SetInteger("Pose", 2); }, true},
                      ConditionCase{"EqualsMiss", INTEGER_PARAMETER, AnimatorConditionMode::Equals, 2,
                                    [](Animator& a) { a.SetInteger("Pose", 3); }, false},
                      ConditionCase{"NotEqualAtDefault", INTEGER_PARAMETER, AnimatorConditionMode::NotEqual,
                                    0, [](Animator&) {}, false}),
    [](const ::testing::TestParamInfo<ConditionCase>& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, TriggerWithAConditionWaitsForTheCondition) {
    auto controller = MakeDollController();
    controller->AddState("Fly", 1.0f, true);
    // The condition gives only a parameter name and leaves mode and threshold at their defaults,
    // which a bool set to true satisfies. The name needs no AddParameter call before SetBool can
    // use it.
    controller->AddTransition({.From = "Idle", .To = "Fly", .Trigger = "Fly", .Conditions = {{"Legless"}}});
    UseController(controller);
    animator.SetTrigger("Fly");
    EXPECT_TRUE(animator.IsInState("Idle"));
    animator.SetBool("Legless", true);
    // The trigger was kept when its condition failed, so the update can test both again; only now,
    // with the transition taken, is it used up.
    engine.StepFrames(1);
    EXPECT_TRUE(animator.IsInState("Fly"));
    EXPECT_FALSE(animator.IsTriggerSet("Fly"));
}

// A way to halt state time and its exact undoing: resume must bring back normal speed, as the test
// then counts frames at 1 / 60 s each.
struct StopperCase {
    const char* name;
    std::function<void(Engine&, Animator&)> stop;
    std::function<void(Engine&, Animator&)> resume;
};

class AnimatorStopperTest : public AnimatorTest, public ::testing::WithParamInterface<StopperCase> {};

// Drop would end after 30 frames and exit to Idle, so 15 + 60 running frames would be noticed. The
// time must hold at 0.25 s through the stop and then go on from there to 25 / 60, about 0.417 s,
// still short of the end.
TEST_P(AnimatorStopperTest, StateTimeStandsStillAndTheStateIsKept) {
    auto controller = MakeDollController();
    // Ties Drop's speed to a float parameter. The cases that never set it still expect normal
    // speed, so an untouched speed parameter must count as 1 and not as 0.
    controller->SetSpeedParameter("Drop", "Speed");
    UseController(controller);
    animator.Play("Drop");
    engine.StepFrames(15);
    GetParam().stop(engine, animator);
    engine.StepFrames(60);  // well past Drop's length
    EXPECT_TRUE(animator.IsInState("Drop"));
    EXPECT_NEAR(animator.CurrentStateTime(), 15 * FRAME, TIME_TOLERANCE);
    GetParam().resume(engine, animator);
    engine.StepFrames(10);
    EXPECT_NEAR(animator.CurrentStateTime(), 25 * FRAME, TIME_TOLERANCE);
}

// The four stops act at different levels: the engine's clock, the component, the whole animator
// and the one state.
INSTANTIATE_TEST_SUITE_P(
    Stoppers, AnimatorStopperTest,
    ::testing::Values(StopperCase{"GamePaused", [](Engine& e, Animator&) { e.GetTime().SetTimeScale(0); },
                                  [](Engine& e, Animator&) { e.GetTime().SetTimeScale(1); }},
                      StopperCase{"AnimatorDisabled", [](Engine&, Animator& a) { a.SetEnabled(false); },
                                  [](Engine&, Animator& a) { a.SetEnabled(true); }},
                      StopperCase{"SpeedZero", [](Engine&, Animator& a) { a.SetSpeed(0); },
                                  [](Engine&, Animator& a) { a.SetSpeed(1); }},
                      StopperCase{"SpeedParameterZero", [](Engine&, Animator& a) { a.SetFloat("Speed", 0); },
                                  [](Engine&, Animator& a) { a.SetFloat("Speed", 1); }}),
    [](const ::testing::TestParamInfo<StopperCase>& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, SpeedScalesStateTime) {
    animator.SetTrigger("Walk");
    animator.SetSpeed(2.0f);
    engine.StepFrames(30);
    // 30 frames at double speed: 30 / 60 * 2 = 1 s.
    EXPECT_NEAR(animator.CurrentStateTime(), 1.0f, TIME_TOLERANCE);
}

// The state under test lasts 1 s, so at, a fraction of the length, is also the moment in seconds,
// and frames / 60 is the number of passes played.
struct EventCase {
    const char* name;
    bool loop;
    float at;
    int frames;
    int calls;
};

class AnimatorEventTest : public AnimatorTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(AnimatorEventTest, EventFiresOncePerPassAtItsNormalisedTime) {
    const EventCase& c = GetParam();
    auto controller = std::make_shared<AnimatorController>();
    // Takes the place of the default state, so that Pose is entered by Play and not when the
    // controller is installed.
    controller->AddState("Rest", 1.0f, true);
    controller->AddState("Pose", 1.0f, c.loop);
    UseController(controller);
    int calls = 0;
    // Needs the controller in place, since a state it does not know is refused, and must come
    // before Play for an event at 0 to be caught on entry.
    ASSERT_TRUE(animator.AddStateEvent("Pose", c.at, [&calls] { ++calls; }));
    animator.Play("Pose");
    engine.StepFrames(c.frames);
    EXPECT_EQ(calls, c.calls);
}

INSTANTIATE_TEST_SUITE_P(Passes, AnimatorEventTest,
                         ::testing::Values(EventCase{"LoopBeforeTheMoment", true, 0.5f, 24, 0},
                                           EventCase{"LoopFirstPass", true, 0.5f, 36, 1},
                                           EventCase{"LoopStillFirstPass", true, 0.5f, 84, 1},
                                           EventCase{"LoopSecondPass", true, 0.5f, 96, 2},
                                           EventCase{"LoopStartOnEntry", true, 0.0f, 1, 1},
                                           EventCase{"LoopStartOfSecondPass", true, 0.0f, 66, 2},
                                           EventCase{"OnceMidway", false, 0.5f, 180, 1},
                                           EventCase{"OnceAtTheEnd", false, 1.0f, 180, 1},
                                           EventCase{"OnceNotYetAtTheEnd", false, 1.0f, 54, 0}),
                         [](const ::testing::TestParamInfo<EventCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(AnimatorTest, EventOfAnotherStateDoesNotFireAndAnEventMayChangeTheState) {
    auto controller = MakeDollController();
    UseController(controller);
    int walkCalls = 0;
    animator.AddStateEvent("Walk", 0.0f, [&walkCalls] { ++walkCalls; });
    // The callback changes the state from inside the animator's own update. It is due at half of
    // 0.5 s, after 15 frames; the 20 frames stepped make 0.33 s, short of Drop's exit, so only the
    // event can have led out of Drop.
    animator.AddStateEvent("Drop", 0.5f, [this] { animator.Play("Sit"); });
    animator.Play("Drop");
    engine.StepFrames(20);
    EXPECT_TRUE(animator.IsInState("Sit"));
    EXPECT_EQ(walkCalls, 0);
}

struct BadInputCase {
    const char* name;
    std::function<void(Animator&)> act;
    const char* logged;
};

class AnimatorBadInputTest : public AnimatorTest, public ::testing::WithParamInterface<BadInputCase> {};

TEST_P(AnimatorBadInputTest, IsLoggedAndLeavesTheStateAlone) {
    UseController(MakeDollController());
    // Leaves the default state first, so that wrongly falling back to Idle would be noticed as
    // well.
    animator.SetTrigger("Walk");
    // Created after the set-up, so that the captured lines come from the bad call.
    DebugLogCapture log;
    GetParam().act(animator);
    EXPECT_TRUE(log.Contains(GetParam().logged)) << (log.Lines().empty() ? "" : log.Lines().front());
    EXPECT_TRUE(animator.IsInState("Walk"));
}

// With a controller, an unknown trigger is refused, while without one it would enter a state of
// that name. "Idle" is a trigger as well as a state, hence the type complaint for SetFloat.
// Reading an unknown float logs and gives 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorBadInputTest,
    ::testing::Values(
        BadInputCase{"PlayUnknownState", [](Animator& a) { a.Play("Moonwalk"); }, "'Moonwalk'"},
        BadInputCase{"UnknownTrigger", [](Animator& a) { a.SetTrigger("Moonwalk"); }, "no parameter"},
        BadInputCase{"FloatOnATrigger", [](Animator& a) { a.SetFloat("Idle", 1.0f); }, "another type"},
        BadInputCase{"ReadUnknownFloat", [](Animator& a) { EXPECT_EQ(a.GetFloat("Speed"), 0.0f); },
                     "no parameter"},
        BadInputCase{"EventOnUnknownState",
                     [](Animator& a) { EXPECT_FALSE(a.AddStateEvent("Moonwalk", 0.5f, [] {})); },
                     "'Moonwalk'"},
        BadInputCase{"NegativeSpeed", [](Animator& a) { a.SetSpeed(-1.0f); }, "negative"}),
    [](const ::testing::TestParamInfo<BadInputCase>& info) { return std::string(info.param.name); });

TEST(AnimatorControllerTest, DropsAndLogsItemsNamingMissingStatesOrMismatchedParameters) {
    AnimatorController controller;
    controller.AddState("Idle", 1.0f, true);
    controller.AddParameter({"Grounded", AnimatorParameterType::Bool});
    DebugLogCapture log;
    EXPECT_FALSE(controller.AddTransition({.From = "Idle", .To = "Moonwalk", .Trigger = "Go"}));
    EXPECT_FALSE(controller.AddTransition({.From = "Moonwalk", .To = "Idle"}));
    EXPECT_FALSE(controller.SetExit("Idle", "Moonwalk"));
    EXPECT_FALSE(controller.AddTransition(
        {.From = "Idle", .To = "Idle", .Conditions = {{"Grounded", AnimatorConditionMode::Greater, 1}}}));
    EXPECT_TRUE(controller.Transitions().empty());
    // One line for each of the four refused calls: unknown target, unknown source, unknown exit
    // target, and Greater used on a bool.
    EXPECT_EQ(log.Lines().size(), 4u);
    EXPECT_TRUE(log.Contains("'Moonwalk'"));
}

}  // namespace
