/*
 * Builds tween sequences and checks where tweens and callbacks land on the shared timeline, and
 * what happens when a sequence is looped, reversed, restarted, completed or killed. Tests add
 * tweens and callbacks through a SequenceHandle, then move the engine on by chosen times. The
 * tweens write into plain floats or a transform, and Note records names in events, so values and
 * firing order can be compared. A sequence has to be built before its first frame, since a started
 * one refuses additions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/tween/TweenTestFixture.h"
#include "platform/util/DebugLog.h"

using namespace platform;
using platform::testing::TweenFixture;

namespace {

using Strings = std::vector<std::string>;

// The tweens write through pointers to x, y and z, which start at 0 in each test because gtest
// builds a new fixture object. Linear easing makes progress the plain fraction of time played, so
// expected values can be worked out by hand.
class SequenceTest : public TweenFixture {
protected:
    float x = 0.0f, y = 0.0f, z = 0.0f;
    TweenHandle Linear(float* target, float end, float duration) {
        return tweens.To(box.Watch(), target, end, duration).SetEase(Ease::Linear);
    }
};

// Append goes after the end of the whole timeline. At 0.5 s z is 0.25 s into its 0.5 s move, so
// 0.5; at 1.25 s the second x move is halfway from 1 to 2, so 1.5.
TEST_F(SequenceTest, AppendJoinAndInsertPlaceTweensOnOneTimeline) {
    SequenceHandle sequence = tweens.Sequence();
    sequence.Append(Linear(&x, 1.0f, 1.0f))
        .Join(Linear(&y, 1.0f, 0.5f))           // with the x move, from 0
        .Insert(0.25f, Linear(&z, 1.0f, 0.5f))  // from 0.25 to 0.75
        .Append(Linear(&x, 2.0f, 0.5f));        // after everything: 1.0 to 1.5
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.5f);

    engine.AdvanceSeconds(0.5);
    EXPECT_NEAR(x, 0.5f, 1e-4f);
    EXPECT_NEAR(y, 1.0f, 1e-4f);
    EXPECT_NEAR(z, 0.5f, 1e-4f);
    engine.AdvanceSeconds(0.75);
    EXPECT_NEAR(x, 1.5f, 1e-4f) << "the appended move starts where the first one ended";
    EXPECT_NEAR(z, 1.0f, 1e-4f);
}

// Frames of 0.3 s make several callbacks fall due at once: the first frame owes start and quarter,
// the second (0.6 s) both halves, the fourth (1.2 s) end and complete. The last two frames would
// show a callback that fires again.
TEST_F(SequenceTest, CallbacksFireOnceInTimeOrderThenInInsertionOrder) {
    SetFrameTime(0.3);
    tweens.Sequence()
        .Append(Linear(&x, 1.0f, 1.0f))
        .AppendCallback(Note("end"))
        .InsertCallback(0.5f, Note("half a"))
        .InsertCallback(0.5f, Note("half b"))
        .InsertCallback(0.0f, Note("start"))
        .InsertCallback(0.25f, Note("quarter"))
        .OnComplete(Note("complete"));
    engine.StepFrames(6);
    EXPECT_EQ(events, (Strings{"start", "quarter", "half a", "half b", "end", "complete"}));
}

class SequenceStepsTest : public SequenceTest, public ::testing::WithParamInterface<double> {};

// Each relative move adds 1 over 0.1 s, so the position is ten times the time at every frame. With
// 0.033 s frames the fourth ends at 0.132 s and must show 1.32: the 0.032 s left over from the
// first move has to go to the next one in the same frame.
TEST_P(SequenceStepsTest, TenStepsOfATenthEndAtOneSecondWithNoTimeLost) {
    const double frame = GetParam();
    SetFrameTime(frame);
    SequenceHandle sequence = tweens.Sequence();
    for (int i = 0; i < 10; ++i)
        sequence.Append(
            TransformTween::LocalMoveX(boxTransform, 1.0f, 0.1f).SetRelative().SetEase(Ease::Linear));
    double completedAt = -1.0;
    sequence.OnComplete([&] { completedAt = Now(); });

    while (completedAt < 0.0 && Now() < 2.0) {
        engine.Step();
        const float expected = static_cast<float>(std::min(1.0, Now()) * 10.0);
        ASSERT_NEAR(boxTransform.LocalPosition().x, expected, 1e-3f) << "at " << Now() << " s";
    }
    EXPECT_GE(completedAt, 1.0 - 1e-6);
    EXPECT_LT(completedAt, 1.0 + frame) << "completes in the frame that reaches 1 s";
    EXPECT_NEAR(boxTransform.LocalPosition().x, 10.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, SequenceStepsTest, ::testing::Values(1.0 / 60.0, 0.033, 0.05));

// A boundary reached by adding up frame times lands a hair either side of it; the tween that starts
// there must start in the same frame as the one that ends there, whichever side it lands.
class SequenceBoundaryTest : public SequenceTest, public ::testing::WithParamInterface<int> {};

TEST_P(SequenceBoundaryTest, ATweenStartsInTheFrameTheOneBeforeItCompletes) {
    const int framesPerSecond = GetParam();
    SetFrameTime(1.0 / framesPerSecond);
    // The callbacks capture frame by reference and so store the number of the frame being stepped,
    // counted from 1; -1 means not fired. All three must read 30 at 60 frames a second and 25 at
    // 50.
    int frame = 0, firstCompletedAt = -1, secondStartedAt = -1, insertedStartedAt = -1;
    tweens.Sequence()
        .Append(Linear(&x, 1.0f, 0.5f).OnComplete([&] { firstCompletedAt = frame; }))
        .Append(Linear(&y, 1.0f, 0.5f).OnStart([&] { secondStartedAt = frame; }))
        .Insert(0.5f, Linear(&z, 1.0f, 0.25f).OnStart([&] { insertedStartedAt = frame; }));
    for (frame = 1; frame <= framesPerSecond; ++frame) engine.Step();

    const int half = framesPerSecond / 2;
    EXPECT_EQ(firstCompletedAt, half);
    EXPECT_EQ(secondStartedAt, half) << "appended after it";
    EXPECT_EQ(insertedStartedAt, half) << "inserted at its end";
}

INSTANTIATE_TEST_SUITE_P(FrameRates, SequenceBoundaryTest, ::testing::Values(60, 50));

TEST_F(SequenceTest, BackwardsPlayRendersTheTweensInReverseOrder) {
    SetFrameTime(0.15);
    SequenceHandle sequence = tweens.Sequence();
    sequence.Append(Linear(&x, 1.0f, 0.5f))
        .Append(Linear(&x, 2.0f, 0.5f))
        .SetAutoKill(false)
        .OnRewind(Note("rewound"));
    sequence.Goto(1.0f);
    EXPECT_FLOAT_EQ(x, 2.0f);
    sequence.PlayBackwards();
    // Three frames back from 1 s reach 0.55 s, where the second tween is 0.05 s into its 0.5 s: 1
    // + 0.1 = 1.1.
    engine.StepFrames(3);
    EXPECT_NEAR(x, 1.1f, 1e-4f);
    engine.Step();  // from 0.55 s to 0.4 s: both tweens move; the earlier one, drawn last, has the say
    // The second tween goes back to its start, 1.0, and then the first writes 0.4 / 0.5 = 0.8. The
    // other order would leave x at 1.0.
    EXPECT_NEAR(x, 0.8f, 1e-4f);
    // These frames cover 0.45 s with only 0.4 s left, so the sequence stops at its start and x is
    // exactly 0.
    engine.StepFrames(3);
    EXPECT_EQ(x, 0.0f);
    EXPECT_FALSE(sequence.IsPlaying());
    EXPECT_EQ(events, (Strings{"rewound"}));
}

TEST_F(SequenceTest, AFinishedSequenceWithoutAutoKillStaysAndRestarts) {
    SequenceHandle sequence = tweens.Sequence();
    sequence.Append(Linear(&x, 1.0f, 0.5f))
        .AppendCallback(Note("callback"))
        .SetAutoKill(false)
        .OnComplete(Note("complete"));
    engine.AdvanceSeconds(1.0);
    EXPECT_TRUE(sequence.IsActive());
    EXPECT_TRUE(sequence.IsComplete());
    EXPECT_FALSE(sequence.IsPlaying());

    // Restart puts x back at once, before a frame runs, and lets the callback and OnComplete fire
    // again when the second run passes 0.5 s.
    sequence.Restart();
    EXPECT_EQ(x, 0.0f);
    engine.AdvanceSeconds(0.25);
    EXPECT_NEAR(x, 0.5f, 1e-4f);
    engine.AdvanceSeconds(0.5);
    EXPECT_EQ(events, (Strings{"callback", "complete", "callback", "complete"}));
}

struct SequenceLoopCase {
    const char* name;
    LoopType type;
    float atMiddleOfSecondLoop;
    float atEnd;
};

class SequenceLoopTest : public SequenceTest, public ::testing::WithParamInterface<SequenceLoopCase> {};

// The delay is served once, so the loops run from 0.5 to 1.0 s and from 1.0 to 1.5 s; a delay
// repeated per loop would still be waiting at 1.125 s. Frames of 0.025 s divide the advances
// evenly, into 16, 29 and 20 frames.
TEST_P(SequenceLoopTest, StartDelayThenTwoLoops) {
    SetFrameTime(0.025);
    tweens.Sequence()
        .Append(Linear(&x, 1.0f, 0.5f))
        .SetDelay(0.5f)
        .SetLoops(2, GetParam().type)
        .OnStepComplete(Note("step"));
    engine.AdvanceSeconds(0.4);
    EXPECT_EQ(x, 0.0f) << "still in the start delay";
    engine.AdvanceSeconds(0.725);  // 1.125 s: a quarter into the second loop
    EXPECT_NEAR(x, GetParam().atMiddleOfSecondLoop, 1e-3f);
    engine.AdvanceSeconds(0.5);
    EXPECT_NEAR(x, GetParam().atEnd, 1e-4f);
    EXPECT_EQ(events, (Strings{"step", "step"}));
}

INSTANTIATE_TEST_SUITE_P(Loops, SequenceLoopTest,
                         ::testing::Values(SequenceLoopCase{"Restart", LoopType::Restart, 0.25f, 1.0f},
                                           SequenceLoopCase{"Yoyo", LoopType::Yoyo, 0.75f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SequenceTest, KillingTheSequenceFromInsideAChildStopsEverything) {
    SequenceHandle sequence = tweens.Sequence();
    // The kill comes from a child's callback, while the sequence is being updated. x gains 2 a
    // second and reaches 0.25 at 0.125 s; the 0.3 limits below leave room for the frame that
    // overshoots.
    TweenHandle first = Linear(&x, 1.0f, 0.5f).OnUpdate([&] {
        if (x >= 0.25f) sequence.Kill();
    });
    TweenHandle second = Linear(&y, 1.0f, 0.5f);
    sequence.Append(first).Join(second).OnKill(Note("sequence killed")).OnComplete(Note("complete"));
    engine.AdvanceSeconds(1.0);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(second.IsActive());
    EXPECT_LT(x, 0.3f);
    EXPECT_LT(y, 0.3f);
    EXPECT_EQ(events, (Strings{"sequence killed"}));
}

TEST_F(SequenceTest, ATweenInASequenceIsControlledOnlyByTheSequence) {
    DebugLogCapture log;
    TweenHandle child = Linear(&x, 1.0f, 1.0f);
    tweens.Sequence().Append(child);
    // Neither call may have an effect: a killed or paused child would not bring x to 1.
    child.Kill();
    child.Pause();
    EXPECT_TRUE(
        log.Contains("Cannot kill a tween that plays inside a sequence; control the sequence instead"));
    engine.AdvanceSeconds(1.0);
    EXPECT_NEAR(x, 1.0f, 1e-4f);
}

// Declared ahead because RefusalCase names the fixture in act, while the fixture takes RefusalCase
// as its parameter type.
class SequenceRefusalTest;

struct RefusalCase {
    const char* name;
    // Makes the call that must be refused on a sequence holding one 0.5 s tween.
    std::function<void(SequenceRefusalTest&, SequenceHandle&)> act;
    const char* expectedLog;
};

// The act lambdas are not members and cannot reach protected ones such as Linear, so these public
// methods lend them what they need. Spare lasts 1 s, so an append accepted by mistake would raise
// the duration from 0.5 to 1.5 s and be noticed.
class SequenceRefusalTest : public SequenceTest, public ::testing::WithParamInterface<RefusalCase> {
public:
    void Step() { engine.Step(); }
    TweenHandle Spare() { return Linear(&y, 1.0f, 1.0f); }
    SequenceHandle Another() { return tweens.Sequence(); }
};

TEST_P(SequenceRefusalTest, LogsTheFixAndLeavesTheTimelineAlone) {
    SequenceHandle sequence = tweens.Sequence();
    sequence.Append(Linear(&x, 1.0f, 0.5f));
    DebugLogCapture log;
    GetParam().act(*this, sequence);
    EXPECT_TRUE(log.Contains(GetParam().expectedLog))
        << (log.Lines().empty() ? "(nothing logged)" : log.Lines()[0]);
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, SequenceRefusalTest,
    ::testing::Values(RefusalCase{"AppendAfterItStarted",
                                  [](SequenceRefusalTest& t, SequenceHandle& s) {
                                      t.Step();
                                      s.Append(t.Spare());
                                  },
                                  "Cannot append to a sequence that has started; build it before it plays"},
                      RefusalCase{"ATweenAlreadyInAnotherSequence",
                                  [](SequenceRefusalTest& t, SequenceHandle& s) {
                                      TweenHandle taken = t.Spare();
                                      t.Another().Append(taken);
                                      s.Append(taken);
                                  },
                                  "already in a sequence"},
                      RefusalCase{"ATweenThatAlreadyPlayed",
                                  [](SequenceRefusalTest& t, SequenceHandle& s) {
                                      TweenHandle played = t.Spare();
                                      // Without the pause the step would start s as well, and the
                                      // append could be refused for that reason instead.
                                      s.Pause();  // the sequence itself stays unstarted
                                      t.Step();
                                      s.Append(played);
                                  },
                                  "already started playing"},
                      RefusalCase{"ItselfInsideItself",
                                  [](SequenceRefusalTest&, SequenceHandle& s) { s.Append(s); },
                                  "Cannot add a sequence to itself"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SequenceTest, AChildWhoseTargetIsDestroyedIsSkippedAndTheRestPlaysOn) {
    GameObject& prop = scene.CreateObject("Prop");
    SequenceHandle sequence = tweens.Sequence();
    sequence.Append(TransformTween::MoveX(prop.GetTransform(), 5.0f, 1.0f).OnComplete(Note("prop complete")))
        .Join(Linear(&x, 1.0f, 1.0f))
        .OnComplete(Note("sequence complete"));
    engine.AdvanceSeconds(0.25);
    // The prop reference must not be used after this call. Its tween ends without its OnComplete,
    // while the joined x move still runs its full 1 s and lets the sequence complete.
    scene.DestroyImmediate(prop);
    engine.AdvanceSeconds(1.0);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(events, (Strings{"sequence complete"}));
}

// --- a tween's own delay inside a sequence -----------------------------------------------------

struct PlacedDelayCase {
    const char* name;
    void (*place)(SequenceHandle& sequence, const TweenHandle& delayed);
    friend void PrintTo(const PlacedDelayCase& c, std::ostream* os) { *os << c.name; }
};

class SequenceDelayTest : public SequenceTest, public ::testing::WithParamInterface<PlacedDelayCase> {};

TEST_P(SequenceDelayTest, TheTweensDelayIsWaitedOutOnTheTimeline) {
    SequenceHandle sequence = tweens.Sequence();
    // Delay plus move make 1.5 s. OnStart waits for the delay too, and at 1.0 s the move is 0.5 s
    // in, so x is 0.5. All three placements begin at 0, so one set of numbers fits them.
    GetParam().place(sequence, Linear(&x, 1.0f, 1.0f).SetDelay(0.5f).OnStart(Note("start")));
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.5f);
    engine.AdvanceSeconds(0.4);
    EXPECT_EQ(x, 0.0f) << "still waiting out its delay";
    EXPECT_TRUE(events.empty());
    engine.AdvanceSeconds(0.6);
    EXPECT_NEAR(x, 0.5f, 1e-3f);
    EXPECT_EQ(events, (Strings{"start"}));
}

INSTANTIATE_TEST_SUITE_P(
    Placements, SequenceDelayTest,
    ::testing::Values(PlacedDelayCase{"Append", [](SequenceHandle& s, const TweenHandle& t) { s.Append(t); }},
                      PlacedDelayCase{"Join", [](SequenceHandle& s, const TweenHandle& t) { s.Join(t); }},
                      PlacedDelayCase{"InsertAtTheStart",
                                      [](SequenceHandle& s, const TweenHandle& t) { s.Insert(0.0f, t); }}),
    [](const auto& info) { return std::string(info.param.name); });

// --- ending a sequence with callbacks inside ----------------------------------------------------

struct SequenceEndCase {
    const char* name;
    void (*end)(TweenManager& tweens, SequenceHandle& sequence);
    Strings expected;  // every callback that ran, frames later included
    friend void PrintTo(const SequenceEndCase& c, std::ostream* os) { *os << c.name; }
};

class SequenceEndTest : public SequenceTest, public ::testing::WithParamInterface<SequenceEndCase> {};

TEST_P(SequenceEndTest, RunsEachCallbackTheEndAllowsExactlyOnce) {
    SequenceHandle sequence = tweens.Sequence();
    sequence.Append(Linear(&x, 1.0f, 1.0f).OnComplete(Note("child complete")).OnKill(Note("child kill")))
        .InsertCallback(0.5f, Note("inner callback"))
        .Append(Linear(&y, 1.0f, 1.0f).OnKill(Note("second child kill")))
        .SetId(TweenId("intro"))
        .OnComplete(Note("complete"))
        .OnKill(Note("kill"));
    // 0.25 s comes before every callback on the timeline, so whatever is recorded was caused by
    // end or came after it. The 2.5 s that follow run past the 2 s length and would expose a
    // callback that fires late or twice.
    engine.AdvanceSeconds(0.25);
    GetParam().end(tweens, sequence);
    engine.AdvanceSeconds(2.5);
    EXPECT_EQ(events, GetParam().expected);
    EXPECT_FALSE(sequence.IsActive());
}

// No list holds a child kill, even when the sequence completes. In CompleteWithCallbacks the
// child's completion comes before the inner callback, though the child ends at 1 s and the
// callback sits at 0.5 s: a jump does not follow the order of normal play.
INSTANTIATE_TEST_SUITE_P(
    Ends, SequenceEndTest,
    ::testing::Values(
        // Killing a sequence kills what it holds quietly: only the sequence's own kill is heard.
        SequenceEndCase{"Kill", [](TweenManager&, SequenceHandle& s) { s.Kill(); }, {"kill"}},
        SequenceEndCase{
            "KillCompleting", [](TweenManager&, SequenceHandle& s) { s.Kill(true); }, {"complete", "kill"}},
        SequenceEndCase{
            "KillById", [](TweenManager& t, SequenceHandle&) { t.Kill(TweenId("intro")); }, {"kill"}},
        // A jump to the end skips the callbacks inside unless asked for them.
        SequenceEndCase{
            "Complete", [](TweenManager&, SequenceHandle& s) { s.Complete(); }, {"complete", "kill"}},
        SequenceEndCase{"CompleteWithCallbacks",
                        [](TweenManager&, SequenceHandle& s) { s.Complete(true); },
                        {"child complete", "inner callback", "complete", "kill"}}),
    [](const auto& info) { return std::string(info.param.name); });

// With no tween and only a callback at 0, the length is zero. One step has to fire the callback,
// then OnComplete, and leave the sequence inactive.
TEST_F(SequenceTest, AnEmptySequenceCompletesInItsFirstUpdate) {
    SequenceHandle sequence =
        tweens.Sequence().InsertCallback(0.0f, Note("instant")).OnComplete(Note("complete"));
    engine.Step();
    EXPECT_EQ(events, (Strings{"instant", "complete"}));
    EXPECT_FALSE(sequence.IsActive());
}

}  // namespace
