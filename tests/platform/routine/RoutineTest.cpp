#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/util/DebugLog.h"

using namespace platform;

namespace {

class Host : public Component {};

class RoutineTest : public ::testing::Test {
protected:
    std::vector<std::string> steps;  // outlives the engine and its routines
    Engine engine;                   // 1/60 s virtual frames
    Scene& scene = engine.MainScene();
    Host& host = scene.CreateObject("host").AddComponent<Host>();

    double Now() const { return engine.GetTime().GameTime(); }
};

Routine WaitThenNote(std::vector<std::string>& steps, float seconds, bool realTime) {
    steps.push_back("begin");
    if (realTime)
        co_await WaitForSecondsRealtime(seconds);
    else
        co_await WaitForSeconds(seconds);
    steps.push_back("end");
}

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait) {
    host.StartRoutine(WaitThenNote(steps, 0.5f, false));
    EXPECT_EQ(steps, (std::vector<std::string>{"begin"}));
    engine.AdvanceSeconds(0.45);
    EXPECT_EQ(steps.size(), 1u);
    engine.AdvanceSeconds(0.1);
    EXPECT_EQ(steps, (std::vector<std::string>{"begin", "end"}));
}

struct PauseCase {
    bool realTime;
    bool endsWhilePaused;
};

class RoutinePauseTest : public RoutineTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(RoutinePauseTest, GameTimeWaitsStopWhilePausedRealTimeWaitsGoOn) {
    host.StartRoutine(WaitThenNote(steps, 1.0f, GetParam().realTime));
    engine.GetTime().SetTimeScale(0.0f);
    engine.AdvanceSeconds(2.0);
    EXPECT_EQ(steps.size() == 2, GetParam().endsWhilePaused);
    engine.GetTime().SetTimeScale(1.0f);
    engine.AdvanceSeconds(1.1);
    EXPECT_EQ(steps.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Clocks, RoutinePauseTest,
                         ::testing::Values(PauseCase{false, false}, PauseCase{true, true}));

Routine CountFrames(int& frames) {
    for (;;) {
        ++frames;
        co_await NextFrame();
    }
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
    int frames = 0;
    host.StartRoutine(CountFrames(frames));
    EXPECT_EQ(frames, 1);
    engine.StepFrames(5);
    EXPECT_EQ(frames, 6);
}

TEST_F(RoutineTest, StoppedByHandle) {
    int frames = 0;
    RoutineHandle h = host.StartRoutine(CountFrames(frames));
    engine.StepFrames(2);
    EXPECT_TRUE(engine.Routines().IsRunning(h));
    host.StopRoutine(h);
    EXPECT_FALSE(engine.Routines().IsRunning(h));
    engine.StepFrames(5);
    EXPECT_EQ(frames, 3);
    host.StopRoutine(h);              // stopping again is harmless
    host.StopRoutine(RoutineHandle{});  // so is an empty handle
}

TEST_F(RoutineTest, StoppedWhenTheOwnerIsDestroyed) {
    int frames = 0;
    struct Guard {
        bool* destroyed;
        ~Guard() { *destroyed = true; }
    };
    bool frameFreed = false;
    auto routine = [](int& n, bool& freed) -> Routine {
        Guard g{&freed};
        for (;;) {
            ++n;
            co_await NextFrame();
        }
    };
    host.StartRoutine(routine(frames, frameFreed));
    engine.StepFrames(2);
    scene.Destroy(host.GetGameObject());
    engine.StepFrames(3);
    // Destruction lands at the end of the frame, so the routine runs once more in that frame.
    EXPECT_EQ(frames, 4) << "no resume after the owner went away";
    EXPECT_TRUE(frameFreed) << "the coroutine frame is freed with it";
    EXPECT_EQ(engine.Routines().RunningCount(), 0u);
}

Routine Inner(std::vector<std::string>& steps) {
    steps.push_back("inner-begin");
    co_await WaitForSeconds(0.25f);
    steps.push_back("inner-end");
}

Routine Outer(std::vector<std::string>& steps) {
    steps.push_back("outer-begin");
    co_await Inner(steps);
    steps.push_back("outer-after-inner");
    co_await EndOfFrame();
    steps.push_back("outer-end");
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
    host.StartRoutine(Outer(steps));
    EXPECT_EQ(steps, (std::vector<std::string>{"outer-begin", "inner-begin"}));
    engine.AdvanceSeconds(0.3);
    EXPECT_EQ(steps, (std::vector<std::string>{"outer-begin", "inner-begin", "inner-end", "outer-after-inner",
                                               "outer-end"}));
}

TEST_F(RoutineTest, StopFromInsideItselfIsSafe) {
    RoutineHandle self;
    auto routine = [](Host& h, RoutineHandle& me, std::vector<std::string>& s) -> Routine {
        co_await NextFrame();
        s.push_back("stopping");
        h.StopRoutine(me);
        co_await NextFrame();
        s.push_back("never");
    };
    self = host.StartRoutine(routine(host, self, steps));
    engine.StepFrames(3);
    EXPECT_EQ(steps, (std::vector<std::string>{"stopping"}));
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutine) {
    DebugLogCapture capture;
    auto bad = []() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("broken step");
    };
    int frames = 0;
    host.StartRoutine(bad());
    host.StartRoutine(CountFrames(frames));
    engine.StepFrames(3);
    EXPECT_TRUE(capture.Contains("broken step"));
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(engine.Routines().RunningCount(), 1u);
}

TEST_F(RoutineTest, WaitUntilChecksEachFrame) {
    bool ready = false;
    auto routine = [](bool& r, std::vector<std::string>& s) -> Routine {
        co_await WaitUntil([&r] { return r; });
        s.push_back("ready");
    };
    host.StartRoutine(routine(ready, steps));
    engine.StepFrames(3);
    EXPECT_TRUE(steps.empty());
    ready = true;
    engine.Step();
    EXPECT_EQ(steps, (std::vector<std::string>{"ready"}));
}

TEST_F(RoutineTest, DelayedCallsRunOnGameOrRealTimeAndCanBeCancelled) {
    host.Invoke("Game", 1.0f, [&] { steps.push_back("game"); });
    host.InvokeRealtime("Real", 1.0f, [&] { steps.push_back("real"); });
    host.Invoke("Cancelled", 0.5f, [&] { steps.push_back("cancelled"); });
    EXPECT_TRUE(host.IsInvoking("Cancelled"));
    host.CancelInvoke("Cancelled");
    EXPECT_FALSE(host.IsInvoking("Cancelled"));
    engine.GetTime().SetTimeScale(0.0f);
    engine.AdvanceSeconds(1.2);
    EXPECT_EQ(steps, (std::vector<std::string>{"real"}));
    engine.GetTime().SetTimeScale(1.0f);
    engine.AdvanceSeconds(1.0);
    EXPECT_EQ(steps, (std::vector<std::string>{"real", "game"}));
}

TEST_F(RoutineTest, DelayedCallOfADestroyedOwnerNeverRuns) {
    host.Invoke("Late", 0.1f, [&] { steps.push_back("ran"); });
    scene.Destroy(host.GetGameObject());
    engine.AdvanceSeconds(0.5);
    EXPECT_TRUE(steps.empty());
}

}  // namespace
