// Single tweens on a real engine.
// Sections: loops; loop boundaries at common frame rates; delay, start values, from, relative,
// snapping; kill, complete and their callbacks; playing backwards and jumping; clocks; targets,
// ids and failures.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/tween/TweenTestFixture.h"
#include "platform/util/DebugLog.h"

using namespace platform;
using platform::testing::TweenFixture;

namespace {

using Strings = std::vector<std::string>;

class TweenTest : public TweenFixture {};

// --- loops -----------------------------------------------------------------------------------

struct LoopCase {
    const char* name;
    LoopType type;
    Ease ease;
    double at;  // seconds after the start of a 0 -> 1 tween of 0.5 s with two or three loops
    float expected;
};

class TweenLoopTest : public TweenFixture, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, ValueFollowsTheLoopType) {
    const LoopCase& c = GetParam();
    // Incremental is sampled at 1.5 s, the end of a third 0.5 s loop; the other types are sampled
    // no later than 1.0 s, where two loops end.
    const int loops = c.type == LoopType::Incremental ? 3 : 2;
    TweenValue(1.0f, 0.5f).SetEase(c.ease).SetLoops(loops, c.type);
    // At 0.6 s the second loop is 0.1 s old, a fifth of its length. With linear ease that is 0.2
    // for Restart, 1 - 0.2 = 0.8 for Yoyo and 1 + 0.2 = 1.2 for Incremental.
    engine.AdvanceSeconds(c.at);
    EXPECT_NEAR(value, c.expected, 1e-4f);
}

// At 1.0 s the last loop has just ended, and the value must stay there: Restart rests at 1 instead
// of jumping back, and Yoyo rests at 0. The mirrored curve gives OutQuad(0.8) = 1 - 0.04 = 0.96,
// where 1 - OutQuad(0.2) would be 0.64.
INSTANTIATE_TEST_SUITE_P(
    Loops, TweenLoopTest,
    ::testing::Values(LoopCase{"RestartJumpsBackToTheStart", LoopType::Restart, Ease::Linear, 0.6, 0.2f},
                      LoopCase{"RestartEndsAtTheEnd", LoopType::Restart, Ease::Linear, 1.0, 1.0f},
                      LoopCase{"YoyoPlaysTheSecondLoopBackwards", LoopType::Yoyo, Ease::Linear, 0.6, 0.8f},
                      // Backwards along the same OutQuad curve: OutQuad(1 - 0.2), not 1 - OutQuad(0.2).
                      LoopCase{"YoyoMirrorsTheEasedCurve", LoopType::Yoyo, Ease::OutQuad, 0.6, 0.96f},
                      LoopCase{"YoyoReturnsToTheStart", LoopType::Yoyo, Ease::OutQuad, 1.0, 0.0f},
                      LoopCase{"IncrementalAddsTheChangeAgain", LoopType::Incremental, Ease::Linear, 0.6,
                               1.2f},
                      LoopCase{"IncrementalAccumulates", LoopType::Incremental, Ease::Linear, 1.5, 3.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, LoopTimeLeftOverInAFrameCarriesIntoTheNextLoop) {
    // This frame time does not divide the 0.1 s loop, so the fourth frame crosses the boundary. If
    // the extra 0.032 s were dropped there, the value would be 0 instead of 0.32.
    SetFrameTime(0.033);
    TweenValue(1.0f, 0.1f).SetEase(Ease::Linear).SetLoops(-1);
    engine.StepFrames(4);  // 0.132 s: 0.032 s into the second loop
    EXPECT_NEAR(value, 0.32f, 1e-3f);
}

TEST_F(TweenTest, EachLoopReportsItsEndAndTheLastAlsoCompletes) {
    // The third loop reports its own end before the completion, so three loops give three steps
    // and then one completion.
    TweenValue(1.0f, 0.1f).SetLoops(3).OnStepComplete(Note("step")).OnComplete(Note("complete"));
    engine.AdvanceSeconds(1.0);
    EXPECT_EQ(events, (Strings{"step", "step", "step", "complete"}));
}

// --- loop boundaries at common frame rates ------------------------------------------------------

struct LoopTimingCase {
    const char* name;
    double frameTime;  // of the virtual clock
    TweenUpdateMode mode;
    bool inSequence;       // the 1 s loop is a sequence holding a 1 s tween
    // Loop i must end on update i times this number. Fixed tweens have 50 although their frames
    // are 1/60 s long, because they advance in steps of 0.02 s.
    int updatesPerSecond;  // frames, or fixed steps for fixed tweens
    friend void PrintTo(const LoopTimingCase& c, std::ostream* os) { *os << c.name; }
};

class TweenLoopTimingTest : public TweenFixture, public ::testing::WithParamInterface<LoopTimingCase> {
protected:
    // Counts the engine's fixed steps, which frame numbers cannot give when several frames pass
    // per step or a frame holds none. The expected counts rely on the counter having run before
    // the tweens within the same fixed step.
    struct StepCounter : Component {
        std::int64_t fixedSteps = 0;
        void FixedUpdate() override { ++fixedSteps; }
    };
};

TEST_P(TweenLoopTimingTest, EachLoopEndsOnTheUpdateThatReachesIt) {
    const LoopTimingCase& c = GetParam();
    SetFrameTime(c.frameTime);
    StepCounter& counter = scene.CreateObject("Counter").AddComponent<StepCounter>();
    engine.Frame(0.0);                   // the counter starts; no time passes
    std::vector<std::int64_t> loopEnds;  // the update (frame or fixed step) of each loop end
    // Runs inside the tween update and records which update it is. The - 1 leaves out the
    // zero-length frame above, so the first frame that passes time counts as 1. The locals are
    // captured by reference, and the endless loop is stepped only while they are alive.
    auto noteLoop = [&] {
        const Time& time = engine.GetTime();
        loopEnds.push_back(c.mode == TweenUpdateMode::Fixed ? counter.fixedSteps : time.FrameCount() - 1);
    };
    TweenHandle loop;
    if (c.inSequence) {
        // The loop count, the clock and the callback go on the sequence, not on the tween inside
        // it, so the loop being timed is the sequence's own.
        SequenceHandle sequence = tweens.Sequence();
        sequence.Append(TweenValue(1.0f, 1.0f).SetEase(Ease::Linear)).SetLoops(-1).SetUpdate(c.mode);
        sequence.OnStepComplete(noteLoop);
        loop = sequence;
    } else {
        loop = TweenValue(1.0f, 1.0f)
                   .SetEase(Ease::Linear)
                   .SetLoops(-1)
                   .SetUpdate(c.mode)
                   .OnStepComplete(noteLoop);
    }
    // Frame times such as 1/30 have no exact binary form, so their sum can come out just short of
    // a whole second. The loop end must still fall on frame 30 and not 31, and the error must not
    // build up over five loops.
    engine.AdvanceSeconds(5.0);
    std::vector<std::int64_t> expected;
    // At 60 frames per second this gives 60, 120, 180, 240 and 300.
    for (int i = 1; i <= 5; ++i) expected.push_back(static_cast<std::int64_t>(i) * c.updatesPerSecond);
    EXPECT_EQ(loopEnds, expected);
    EXPECT_EQ(loop.CompletedLoops(), 5);
}

INSTANTIATE_TEST_SUITE_P(
    FrameRates, TweenLoopTimingTest,
    ::testing::Values(LoopTimingCase{"Tween30fps", 1.0 / 30.0, TweenUpdateMode::Normal, false, 30},
                      LoopTimingCase{"Tween50fps", 1.0 / 50.0, TweenUpdateMode::Normal, false, 50},
                      LoopTimingCase{"Tween60fps", 1.0 / 60.0, TweenUpdateMode::Normal, false, 60},
                      LoopTimingCase{"Tween144fps", 1.0 / 144.0, TweenUpdateMode::Normal, false, 144},
                      LoopTimingCase{"Sequence30fps", 1.0 / 30.0, TweenUpdateMode::Normal, true, 30},
                      LoopTimingCase{"Sequence50fps", 1.0 / 50.0, TweenUpdateMode::Normal, true, 50},
                      LoopTimingCase{"Sequence60fps", 1.0 / 60.0, TweenUpdateMode::Normal, true, 60},
                      LoopTimingCase{"Sequence144fps", 1.0 / 144.0, TweenUpdateMode::Normal, true, 144},
                      LoopTimingCase{"RealTime50fps", 1.0 / 50.0, TweenUpdateMode::RealTime, false, 50},
                      LoopTimingCase{"FixedStepTween", 1.0 / 60.0, TweenUpdateMode::Fixed, false, 50},
                      LoopTimingCase{"FixedStepSequence", 1.0 / 60.0, TweenUpdateMode::Fixed, true, 50}),
    [](const auto& info) { return std::string(info.param.name); });

struct LoopCountCase {
    // As given to SetLoops; 0 is expected to play once, the same as 1.
    int loops;
    int plays;  // loop ends reported before the tween completes
};

class TweenLoopCountTest : public TweenFixture, public ::testing::WithParamInterface<LoopCountCase> {};

TEST_P(TweenLoopCountTest, ZeroOrOneLoopPlaysOnceAndCompletes) {
    TweenHandle tween = TweenValue(1.0f, 0.2f)
                            .SetLoops(GetParam().loops)
                            .OnStepComplete(Note("step"))
                            .OnComplete(Note("complete"));
    engine.AdvanceSeconds(1.0);
    // Builds one "step" for each play: three loops give three steps followed by "complete", and
    // zero loops still give one.
    Strings expected(static_cast<std::size_t>(GetParam().plays), "step");
    expected.push_back("complete");
    EXPECT_EQ(events, expected);
    EXPECT_FALSE(tween.IsActive()) << "it ended and was killed";
    EXPECT_EQ(value, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Counts, TweenLoopCountTest,
                         ::testing::Values(LoopCountCase{0, 1}, LoopCountCase{1, 1}, LoopCountCase{3, 3}));

// --- delay, start values, from, relative, snapping ---------------------------------------------

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    // OnStart belongs to the end of the delay, not to the making of the tween, so `events` is
    // still empty at 0.25 s.
    TweenValue(10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart(Note("start"));
    engine.AdvanceSeconds(0.25);
    EXPECT_EQ(value, 0.0f);
    EXPECT_TRUE(events.empty());
    value = 5.0f;  // moved by game code while the tween waits
    // Now 1.0 s have passed, 0.5 s of them after the delay: 5 + (10 - 5) * 0.5 = 7.5. A start
    // value read when the tween was made would give 5.
    engine.AdvanceSeconds(0.75);
    EXPECT_NEAR(value, 7.5f, 1e-3f) << "halfway from 5, where it was when the tween started";
    EXPECT_EQ(events, (Strings{"start"}));
}

TEST_F(TweenTest, TimeLeftOverAfterTheDelayGoesToTheTween) {
    // Two frames make 0.6 s, of which the delay takes 0.5 s. The second frame must hand its last
    // 0.1 s to the tween, and Elapsed does not count the delay.
    SetFrameTime(0.3);
    TweenHandle tween = TweenValue(1.0f, 1.0f).SetDelay(0.5f);
    engine.StepFrames(2);
    EXPECT_NEAR(tween.Elapsed(), 0.1f, 1e-5f);
}

struct StartCase {
    const char* name;
    std::function<void(TweenHandle&)> setUp;  // on a tween of `value` (2 at first) to 3, 1 s, linear
    // Value right after `setUp`, before any frame has run; From writes the start value at once.
    float atOnce;
    float atHalf;
    float atEnd;
};

class TweenStartTest : public TweenFixture, public ::testing::WithParamInterface<StartCase> {};

TEST_P(TweenStartTest, StartAndEndValues) {
    // Set before the tween is made and set up, because From() and SetRelative() work from the
    // current value.
    value = 2.0f;
    TweenHandle tween = TweenValue(3.0f, 1.0f).SetEase(Ease::Linear);
    GetParam().setUp(tween);
    EXPECT_FLOAT_EQ(value, GetParam().atOnce);
    engine.AdvanceSeconds(0.5);
    EXPECT_NEAR(value, GetParam().atHalf, 1e-4f);
    engine.AdvanceSeconds(0.6);
    EXPECT_FLOAT_EQ(value, GetParam().atEnd);
}

// From(-1) runs from -1 to 3 and passes 1 halfway. From() swaps the ends: the value jumps to 3 and
// returns to 2. A relative end of 3 is added to the 2 already there, giving 5, with 3.5 halfway.
INSTANTIATE_TEST_SUITE_P(
    Origins, TweenStartTest,
    ::testing::Values(
        StartCase{"FromCurrent", [](TweenHandle&) {}, 2.0f, 2.5f, 3.0f},
        StartCase{"FromAGivenValueAppliedAtOnce", [](TweenHandle& t) { t.From(-1.0f); }, -1.0f, 1.0f, 3.0f},
        StartCase{"FromTheEndBackToTheCurrent", [](TweenHandle& t) { t.From(); }, 3.0f, 2.5f, 2.0f},
        StartCase{"RelativeEndIsAnOffset", [](TweenHandle& t) { t.SetRelative(); }, 2.0f, 3.5f, 5.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, FromWithAValueOfTheWrongKindIsRefused) {
    DebugLogCapture log;
    value = 2.0f;
    // The target is a float, so a vector cannot be its start. An accepted From would change
    // `value` at once, which is why no frame is needed to see that nothing was written.
    TweenValue(3.0f, 1.0f).From(Vector3{1, 1, 1});
    EXPECT_TRUE(log.Contains("does not match"));
    EXPECT_EQ(value, 2.0f);
}

TEST_F(TweenTest, SnappingRoundsToWholeNumbers) {
    TransformTween::Move(boxTransform, {10, 5, 0}, 1.0f).SetEase(Ease::Linear).SetSnapping();
    // The y value shows that snapping rounds to the nearest number, since cutting off the fraction
    // would turn 1.67 into 1. The result is whole, so it can be compared exactly.
    engine.StepFrames(20);  // a third of the way: (3.33, 1.67, 0)
    EXPECT_EQ(boxTransform.Position(), (Vector3{3, 2, 0}));
}

// --- kill, complete and their callbacks ----------------------------------------------------------

struct EndCase {
    const char* name;
    std::function<void(TweenHandle&)> end;
    bool autoKill;
    Strings expectedEvents;
    float expectedValue;  // of a 0 -> 1 linear tween of 1 s ended at 0.25 s
    bool stillActive;
};

class TweenEndTest : public TweenFixture, public ::testing::WithParamInterface<EndCase> {};

TEST_P(TweenEndTest, RunsTheRightCallbacks) {
    const EndCase& c = GetParam();
    TweenHandle tween = TweenValue(1.0f, 1.0f)
                            .SetEase(Ease::Linear)
                            .SetAutoKill(c.autoKill)
                            .OnComplete(Note("complete"))
                            .OnKill(Note("kill"));
    engine.AdvanceSeconds(0.25);
    c.end(tween);
    // Time to show that the ending holds: a tween still running would have moved on to 0.5 by now.
    engine.AdvanceSeconds(0.25);
    EXPECT_EQ(events, c.expectedEvents);
    EXPECT_NEAR(value, c.expectedValue, 1e-4f);
    EXPECT_EQ(tween.IsActive(), c.stillActive);
}

// Kill alone leaves the value at 0.25, while completing first moves it to 1. Without auto kill a
// completed tween stays active and no kill is reported. Pause keeps the tween active too, with its
// value held and no callback.
INSTANTIATE_TEST_SUITE_P(
    Endings, TweenEndTest,
    ::testing::Values(
        EndCase{"KillDoesNotComplete", [](TweenHandle& t) { t.Kill(); }, true, {"kill"}, 0.25f, false},
        EndCase{"KillWithCompleteCompletesFirst",
                [](TweenHandle& t) { t.Kill(true); },
                true,
                {"complete", "kill"},
                1.0f,
                false},
        EndCase{"CompleteWithAutoKillEndsTheTween",
                [](TweenHandle& t) { t.Complete(); },
                true,
                {"complete", "kill"},
                1.0f,
                false},
        EndCase{"CompleteWithoutAutoKillKeepsIt",
                [](TweenHandle& t) { t.Complete(); },
                false,
                {"complete"},
                1.0f,
                true},
        EndCase{"PauseStopsIt", [](TweenHandle& t) { t.Pause(); }, true, {}, 0.25f, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, KillingATweenFromItsOwnCallbackStopsItAtOnce) {
    // Declared before the tween is made, because the callback captures the handle by reference and
    // reads it only when it runs, after the assignment below.
    TweenHandle tween;
    int updates = 0;
    tween = TweenValue(1.0f, 1.0f).OnUpdate([&] {
        // The kill comes from inside the tween's own third update. The clock then runs past the 1
        // s duration, so a tween that survived would go on counting and reach its completion.
        if (++updates == 3) tween.Kill();
    });
    tween.OnComplete(Note("complete"));
    engine.AdvanceSeconds(1.5);
    EXPECT_EQ(updates, 3);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(events.empty());
}

TEST_F(TweenTest, KillAllFromACallbackKillsEveryTweenSafely) {
    // The manager is in the middle of updating its tweens when this clears them all, including the
    // one whose callback is running. The other tween must still get its kill callback, exactly
    // once.
    TweenValue(1.0f, 0.1f).OnComplete([&] { tweens.KillAll(); });
    TweenHandle second = TweenOther(1.0f, 1.0f).OnKill(Note("second killed"));
    engine.AdvanceSeconds(0.5);
    EXPECT_EQ(events, (Strings{"second killed"}));
    EXPECT_FALSE(second.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, RestartInItsOwnCompletionPlaysItAgain) {
    TweenHandle tween;
    int completions = 0;
    // Restart has to win over auto kill, which would otherwise end the tween on its first
    // completion. Three plays of 0.25 s fit into the 1 s below; the third one does not restart, so
    // auto kill then takes effect.
    tween = TweenValue(1.0f, 0.25f).OnComplete([&] {
        if (++completions < 3) tween.Restart();
    });
    engine.AdvanceSeconds(1.0);
    EXPECT_EQ(completions, 3);
    EXPECT_FALSE(tween.IsActive());
}

// --- playing backwards and jumping -------------------------------------------------------------

TEST_F(TweenTest, PlayBackwardsReturnsToTheStartAndStops) {
    TweenHandle tween =
        TweenValue(1.0f, 1.0f).SetEase(Ease::Linear).SetAutoKill(false).OnRewind(Note("rewound"));
    engine.AdvanceSeconds(0.5);
    tween.PlayBackwards();
    engine.AdvanceSeconds(0.25);
    EXPECT_NEAR(value, 0.25f, 1e-4f);
    // Only 0.25 s are left to the start, so this runs past it: the value stops at exactly 0 and
    // play ends, but the tween stays active.
    engine.AdvanceSeconds(0.5);
    EXPECT_EQ(value, 0.0f);
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(events, (Strings{"rewound"}));

    // The rewound tween can be used again and starts from 0, so 0.25 s give 0.25.
    tween.PlayForward();
    engine.AdvanceSeconds(0.25);
    EXPECT_NEAR(value, 0.25f, 1e-4f);
}

TEST_F(TweenTest, GotoJumpsAndPausesRestartGoesBackAndPlays) {
    TweenHandle tween = TweenValue(1.0f, 1.0f).SetEase(Ease::Linear);
    // Works before any frame has run: the jump starts the tween and writes the value right away.
    tween.Goto(0.75f);
    EXPECT_NEAR(value, 0.75f, 1e-5f);
    engine.AdvanceSeconds(0.5);
    EXPECT_NEAR(value, 0.75f, 1e-5f) << "Goto leaves the tween paused";
    // Restart writes the start value at once and also lifts the pause that Goto left, so the value
    // moves again in the next frames.
    tween.Restart();
    EXPECT_EQ(value, 0.0f);
    engine.AdvanceSeconds(0.5);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
}

// --- clocks --------------------------------------------------------------------------------------

struct ClockCase {
    const char* name;
    TweenUpdateMode mode;
    float timeScale;
    float expectedElapsed;  // after ten 1/60 s frames
};

class TweenClockTest : public TweenFixture, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(TweenClockTest, AdvancesByItsOwnClock) {
    // The 10 s duration is far longer than the ten frames, so the tween cannot end and Elapsed
    // shows just what its clock gave it.
    TweenHandle tween = TweenValue(1.0f, 10.0f).SetUpdate(GetParam().mode);
    engine.GetTime().SetTimeScale(GetParam().timeScale);
    engine.StepFrames(10);
    EXPECT_NEAR(tween.Elapsed(), GetParam().expectedElapsed, 1e-5f);
}

// Ten frames are 1/6 s of real time. At half scale a normal tween gets 1/12 s and a real time one
// still the full 1/6 s. A ninth fixed step would need 0.18 s, so fixed tweens stop at 0.16 s.
INSTANTIATE_TEST_SUITE_P(
    Clocks, TweenClockTest,
    ::testing::Values(ClockCase{"NormalFollowsGameTime", TweenUpdateMode::Normal, 1.0f, 10.0f / 60.0f},
                      ClockCase{"NormalIsScaled", TweenUpdateMode::Normal, 0.5f, 5.0f / 60.0f},
                      ClockCase{"NormalStopsWhilePaused", TweenUpdateMode::Normal, 0.0f, 0.0f},
                      // 1/6 s of game time holds eight whole fixed steps of 0.02 s.
                      ClockCase{"FixedMovesInWholeFixedSteps", TweenUpdateMode::Fixed, 1.0f, 0.16f},
                      ClockCase{"FixedStopsWhilePaused", TweenUpdateMode::Fixed, 0.0f, 0.0f},
                      ClockCase{"RealTimeIgnoresTheTimeScale", TweenUpdateMode::RealTime, 0.5f,
                                10.0f / 60.0f},
                      ClockCase{"RealTimeRunsWhilePaused", TweenUpdateMode::RealTime, 0.0f, 10.0f / 60.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, ATweenMadeInACallbackFirstMovesInTheNextFrame) {
    TweenHandle second;
    // A new handle is not active until something is assigned to it, so the loop below steps until
    // this callback has made the second tween.
    TweenValue(1.0f, 0.1f).OnComplete([&] { second = TweenOther(1.0f, 1.0f).SetEase(Ease::Linear); });
    while (!second.IsActive()) engine.Step();
    EXPECT_EQ(other, 0.0f) << "not moved by the update that made it";
    // The new tween gets this one full frame and nothing from the frame it was made in.
    engine.Step();
    EXPECT_NEAR(second.Elapsed(), 1.0f / 60.0f, 1e-6f);
}

// --- targets, ids and failures -----------------------------------------------------------------

struct Swatch : Component {
    Color color = Color::White();
};

TEST_F(TweenTest, TweensOfADestroyedTargetEndQuietly) {
    Swatch& swatch = scene.CreateObject("Swatch").AddComponent<Swatch>();
    int colorWrites = 0;
    TweenHandle move = TransformTween::Move(boxTransform, {1, 0, 0}, 1.0f)
                           .OnComplete(Note("move complete"))
                           .OnKill(Note("move killed"));
    // The getter and setter keep a reference to the swatch, so they must not be called once it is
    // freed. Watch() is given with them so that the tween can tell when the object is gone.
    TweenHandle tint = tweens
                           .To(
                               swatch.Watch(), [&swatch] { return swatch.color; },
                               [&swatch, &colorWrites](Color c) {
                                   swatch.color = c;
                                   ++colorWrites;
                               },
                               Color::Black(), 1.0f)
                           .OnComplete(Note("tint complete"));
    engine.AdvanceSeconds(0.25);
    // The box is destroyed at once, the swatch's object through the deferred Destroy, which may
    // leave it one more frame. That is why one extra colour write is allowed below.
    scene.DestroyImmediate(box);
    scene.Destroy(swatch.GetGameObject());
    const int writesBeforeFree = colorWrites;
    engine.AdvanceSeconds(1.0);
    // A lost target ends a tween without its completion or its kill callback.
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(tint.IsActive());
    EXPECT_LE(colorWrites, writesBeforeFree + 1) << "at most the frame before the object was freed";
}

TEST_F(TweenTest, KillByIdOrTargetReachesOnlyThoseTweens) {
    GameObject& arrow = scene.CreateObject("Arrow");
    TweenHandle swing = TransformTween::LocalRotate(arrow.GetTransform(), {0, 0, 20}, 0.7f).SetId("Dynamic");
    TweenHandle arrowMove = TransformTween::MoveX(arrow.GetTransform(), 2.0f, 1.0f);
    TweenHandle numbered = TweenValue(1.0f, 1.0f).SetId(7);
    // Has no id and does not belong to the arrow, so none of the kills below may reach it.
    TweenHandle plain = TweenOther(1.0f, 1.0f);

    // Kill returns how many tweens it ended. The arrow's other tween has no id and lives on, so
    // the kill by target that follows finds just that one.
    EXPECT_EQ(tweens.Kill("Dynamic"), 1);
    EXPECT_FALSE(swing.IsActive());
    EXPECT_TRUE(arrowMove.IsActive());
    EXPECT_EQ(TransformTween::Kill(arrow.GetTransform()), 1);
    EXPECT_FALSE(arrowMove.IsActive());
    EXPECT_EQ(tweens.Kill(7), 1);
    EXPECT_FALSE(numbered.IsActive());
    EXPECT_EQ(tweens.Kill("7"), 0) << "a string id is not the number";
    EXPECT_TRUE(plain.IsActive());
}

TEST_F(TweenTest, AThrowingCallbackIsLoggedAndEndsOnlyItsTween) {
    DebugLogCapture log;
    // Throws in the first update. The exception has to be caught around this one callback, or it
    // would leave the engine's step and stop the second tween too.
    TweenHandle broken = TweenValue(1.0f, 1.0f).OnUpdate([] { throw std::runtime_error("label missing"); });
    TweenHandle fine = TweenOther(1.0f, 0.5f).OnComplete(Note("fine complete"));
    engine.AdvanceSeconds(1.0);
    EXPECT_TRUE(log.Contains("label missing"));
    EXPECT_FALSE(broken.IsActive());
    EXPECT_EQ(events, (Strings{"fine complete"}));
}

TEST_F(TweenTest, BadNumbersAreLoggedAndReplacedBySafeOnes) {
    DebugLogCapture log;
    // A negative duration makes the tween instant: it writes its end value and completes in the
    // first step.
    TweenHandle instant = TweenValue(4.0f, -1.0f).OnComplete(Note("complete"));
    // The bad loop count and delay are reported by the setters themselves, so the log is checked
    // before any frame runs. The valid duration of 0.1 s is kept.
    TweenHandle once = TweenOther(1.0f, 0.1f).SetLoops(-5).SetDelay(-2.0f);
    EXPECT_TRUE(log.Contains("duration -1"));
    EXPECT_TRUE(log.Contains("loops -5"));
    EXPECT_TRUE(log.Contains("delay -2"));
    engine.Step();
    EXPECT_EQ(value, 4.0f);
    EXPECT_EQ(events, (Strings{"complete"}));
    EXPECT_EQ(once.Duration(), 0.1f);
}

}  // namespace
