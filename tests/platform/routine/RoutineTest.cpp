// Routines and delayed calls on a real engine.
// Sections: waits, stops and nesting; routine locals that point back at their owner; errors in
// wait conditions and delayed calls; switching the owner's object off; the first frame of a
// routine started in Update.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/util/DebugLog.h"

using namespace platform;

namespace {

// Adds nothing to Component; it serves only as an owner on which routines and delayed calls can be
// started.
class Host : public Component {};

// The doll's and the club's routines hold scope guards that put their owner back as it was.
// The guard's destructor must run while the owner still exists, however the owner goes.
struct GuardRecord {
    bool ownerFreed = false;  // set by the owner's destructor
    bool guardRan = false;
    bool guardSawFreedOwner = false;  // the guard ran after the owner was deleted
};

// Reports its own deletion through record, which has to outlive it; with a null record the
// deletion goes unreported. The busy flag is the state that the routines below change and their
// guard puts back.
class GuardedHost : public Component {
public:
    GuardRecord* record = nullptr;
    bool busy = false;
    ~GuardedHost() override {
        if (record) record->ownerFreed = true;
    }
};

// Lives as a local inside a coroutine frame, so its destructor runs either when the body ends or
// when a suspended frame is destroyed. It holds references, so both owner and record must still
// exist at that moment.
struct RestoreBusy {
    GuardedHost& owner;
    GuardRecord& record;
    ~RestoreBusy() {
        record.guardRan = true;
        // Taken before the owner is touched, so the order of the two deletions is on record first.
        record.guardSawFreedOwner = record.ownerFreed;
        owner.busy = false;  // touches the owner: the sanitizer build reports it if it is gone
    }
};

// A coroutine frame cannot be destroyed while its body is running, so the stop has to be deferred:
// busy stays true until the co_await gives control back, and freeing the frame then runs the
// guard.
Routine BusyThenStopSelf(GuardedHost& owner, GuardRecord& record) {
    owner.busy = true;
    RestoreBusy restore{owner, record};
    owner.StopAllRoutines();  // this one is running: it ends once it suspends
    co_await NextFrame();
}

// The loop has no exit, so the guard can run only when the suspended frame is destroyed from
// outside.
Routine BusyUntilStopped(GuardedHost& owner, GuardRecord& record) {
    owner.busy = true;
    RestoreBusy restore{owner, record};
    for (;;) co_await NextFrame();
}

// Members are destroyed in reverse order of declaration, so the order here matters: with engine
// declared above steps or record, a routine freed at the engine's end could write through a
// dangling reference.
class RoutineTest : public ::testing::Test {
protected:
    std::vector<std::string> steps;  // these two outlive the engine and its routines
    GuardRecord record;
    Engine engine;  // 1/60 s virtual frames
    Scene& scene = engine.MainScene();
    // Owned by the scene; the reference dangles once a test has destroyed the host's object and
    // the frame has ended.
    Host& host = scene.CreateObject("host").AddComponent<Host>();

    double Now() const { return engine.GetTime().GameTime(); }
};

// The coroutine frame keeps a reference to steps, so the vector has to outlive the routine;
// seconds and realTime are copied into the frame. The size of steps tells how far it got: 1 while
// it waits, 2 once it is through.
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
    // 0.45 s falls short of the 0.5 s wait and the next 0.1 s makes 0.55 s, so each check stands
    // 0.05 s, or three frames, away from the moment the wait ends.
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
    // Game time stands still here, so a game-time wait still has its whole second left, while a
    // real-time wait is over after one of these two seconds.
    engine.AdvanceSeconds(2.0);
    EXPECT_EQ(steps.size() == 2, GetParam().endsWhilePaused);
    engine.GetTime().SetTimeScale(1.0f);
    // Enough for the game-time wait to run its full second; in the real-time case it shows that
    // the end is not noted a second time.
    engine.AdvanceSeconds(1.1);
    EXPECT_EQ(steps.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Clocks, RoutinePauseTest,
                         ::testing::Values(PauseCase{false, false}, PauseCase{true, true}));

struct RealTimeStartCase {
    const char* name;
    // A plain function pointer is enough, because the lambdas given below capture nothing and
    // convert to it.
    void (*start)(Host& host, std::vector<std::string>& steps);  // something due 1 s of real time later
    // GoogleTest finds this through argument-dependent lookup and shows the case by its name;
    // without it the parameter would be printed as raw bytes.
    friend void PrintTo(const RealTimeStartCase& c, std::ostream* os) { *os << c.name; }
};

class RealTimeAfterPauseTest : public RoutineTest, public ::testing::WithParamInterface<RealTimeStartCase> {};

TEST_P(RealTimeAfterPauseTest, CountsFromWhenItStartedNotFromTheGameClock) {
    engine.GetTime().SetTimeScale(0.0f);
    engine.AdvanceSeconds(2.0);  // game time stands at 0, real time at 2
    GetParam().start(host, steps);
    // Started at real time 2, it is due at 3: still waiting at 2.9, done at 3.1. Counted from the
    // game clock, which stands at 0, it would be due at 1 and so already late.
    engine.AdvanceSeconds(0.9);
    // Counts "end" and not the size of steps, because the routine case also notes "begin" and the
    // delayed call does not.
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "end"), 0) << "ended early by the paused time";
    engine.AdvanceSeconds(0.2);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "end"), 1);
}

INSTANTIATE_TEST_SUITE_P(Waits, RealTimeAfterPauseTest,
                         ::testing::Values(RealTimeStartCase{"RoutineWait",
                                                             [](Host& h, std::vector<std::string>& s) {
                                                                 h.StartRoutine(WaitThenNote(s, 1.0f, true));
                                                             }},
                                           RealTimeStartCase{"DelayedCall",
                                                             [](Host& h, std::vector<std::string>& s) {
                                                                 h.InvokeRealtime("Late", 1.0f, [&s] {
                                                                     s.push_back("end");
                                                                 });
                                                             }}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first step counts too: StartRoutine brings frames to 1 and each resume adds one, so a
// routine started between frames reads n + 1 after n frames. The counter must stay valid for as
// long as the engine is stepped.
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
    // The routine is suspended between frames, so the stop takes effect at once and the handle
    // reads as not running without another step. The count stays at 1 + 2 = 3.
    host.StopRoutine(h);
    EXPECT_FALSE(engine.Routines().IsRunning(h));
    engine.StepFrames(5);
    EXPECT_EQ(frames, 3);
    host.StopRoutine(h);                // stopping again is harmless
    host.StopRoutine(RoutineHandle{});  // so is an empty handle
}

TEST_F(RoutineTest, StoppedWhenTheOwnerIsDestroyed) {
    int frames = 0;
    // A local of the coroutine, so its destructor shows when the frame itself is freed, which the
    // frame counter alone could not tell.
    struct Guard {
        bool* destroyed;
        ~Guard() { *destroyed = true; }
    };
    bool frameFreed = false;
    // The lambda captures nothing and takes its state as parameters: a coroutine copies its
    // parameters into its frame but reaches captures through the lambda object, which may be gone
    // when it resumes.
    auto routine = [](int& n, bool& freed) -> Routine {
        Guard g{&freed};
        for (;;) {
            ++n;
            co_await NextFrame();
        }
    };
    host.StartRoutine(routine(frames, frameFreed));
    engine.StepFrames(2);
    // The count adds up as 1 at the start, 2 from the steps above and 1 from the frame in which
    // the destruction lands, making 4; the two frames after that add nothing.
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

// Awaiting another Routine runs it as a child: Inner takes its first step within the same
// StartRoutine call, and Outer is resumed only after Inner's last line.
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
    // 0.3 s covers Inner's 0.25 s and leaves about three frames for Outer to pass its EndOfFrame
    // wait.
    engine.AdvanceSeconds(0.3);
    EXPECT_EQ(steps, (std::vector<std::string>{"outer-begin", "inner-begin", "inner-end", "outer-after-inner",
                                               "outer-end"}));
}

TEST_F(RoutineTest, StopFromInsideItselfIsSafe) {
    RoutineHandle self;
    auto routine = [](Host& h, RoutineHandle& me, std::vector<std::string>& s) -> Routine {
        // This wait comes first because self is filled only when StartRoutine returns; a stop
        // before it would be given an empty handle.
        co_await NextFrame();
        s.push_back("stopping");
        h.StopRoutine(me);
        // The stop above cannot end a body that is still running, so control goes on to this wait
        // and does not come back from it.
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
        // Puts the throw inside a later engine step, where the engine resumes the routine, and not
        // inside the StartRoutine call.
        co_await NextFrame();
        throw std::runtime_error("broken step");
    };
    int frames = 0;
    host.StartRoutine(bad());
    host.StartRoutine(CountFrames(frames));
    engine.StepFrames(3);
    EXPECT_TRUE(capture.Contains("broken step"));
    EXPECT_EQ(frames, 4);
    // Of the two routines only the counter is left, so the one that threw has been taken out of
    // the list.
    EXPECT_EQ(engine.Routines().RunningCount(), 1u);
}

TEST_F(RoutineTest, WaitUntilChecksEachFrame) {
    bool ready = false;
    auto routine = [](bool& r, std::vector<std::string>& s) -> Routine {
        // The condition reads the test's own variable through references, so setting ready from
        // outside is seen at the next check without touching the routine.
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
    // Only the real-time call can come due here. "Game" was started first with the same delay, but
    // its clock stands still, so it needs the full second that is advanced after the time scale is
    // back at 1.
    engine.AdvanceSeconds(1.2);
    EXPECT_EQ(steps, (std::vector<std::string>{"real"}));
    engine.GetTime().SetTimeScale(1.0f);
    engine.AdvanceSeconds(1.0);
    EXPECT_EQ(steps, (std::vector<std::string>{"real", "game"}));
}

TEST_F(RoutineTest, DelayedCallOfADestroyedOwnerNeverRuns) {
    host.Invoke("Late", 0.1f, [&] { steps.push_back("ran"); });
    // The destruction lands at the end of the next frame, well before the call is due at 0.1 s,
    // about six frames from now.
    scene.Destroy(host.GetGameObject());
    engine.AdvanceSeconds(0.5);
    EXPECT_TRUE(steps.empty());
}

// --- routine locals that point back at their owner ------------------------------------------------

struct OwnerEndCase {
    const char* name;
    // Ends the owner (or everything) and runs the engine past it; `engine` may be reset.
    void (*end)(std::unique_ptr<Engine>& engine, GuardedHost& host);
    friend void PrintTo(const OwnerEndCase& c, std::ostream* os) { *os << c.name; }
};

// Has no engine in its fixture: one case ends the engine in the middle of the test, so the test
// body owns it through a unique_ptr.
class RoutineOwnerEndTest : public ::testing::TestWithParam<OwnerEndCase> {};

TEST_P(RoutineOwnerEndTest, LocalsOfTheRoutineAreDestroyedWhileTheOwnerStillExists) {
    GuardRecord record;  // outlives the engine
    auto engine = std::make_unique<Engine>();
    // A scene of its own, since one of the cases unloads it by name.
    engine->CreateScene("Level");
    GuardedHost& host = engine->GetScene("Level")->CreateObject("doll").AddComponent<GuardedHost>();
    host.record = &record;
    host.StartRoutine(BusyUntilStopped(host, record));
    engine->StepFrames(2);
    // Shows that the routine has begun and holds its guard; otherwise the checks below would say
    // nothing about the order.
    ASSERT_TRUE(host.busy);
    // After this call host refers to a deleted component, so only record may be read from here on.
    GetParam().end(engine, host);
    EXPECT_TRUE(record.ownerFreed);
    EXPECT_TRUE(record.guardRan);
    EXPECT_FALSE(record.guardSawFreedOwner);
}

INSTANTIATE_TEST_SUITE_P(Ends, RoutineOwnerEndTest,
                         ::testing::Values(OwnerEndCase{"ObjectDestroyed",
                                                        [](std::unique_ptr<Engine>& e, GuardedHost& h) {
                                                            h.GetScene().Destroy(h.GetGameObject());
                                                            // Destroy only takes effect at the end of a frame,
                                                            // so these cases must step the engine before the
                                                            // owner is gone.
                                                            e->StepFrames(2);
                                                        }},
                                           OwnerEndCase{"ComponentDestroyed",
                                                        [](std::unique_ptr<Engine>& e, GuardedHost& h) {
                                                            h.GetScene().Destroy(h);
                                                            e->StepFrames(2);
                                                        }},
                                           OwnerEndCase{"SceneUnloaded",
                                                        [](std::unique_ptr<Engine>& e, GuardedHost&) {
                                                            // No step follows: the owner and its routine are
                                                            // expected to be gone when the call returns.
                                                            e->UnloadScene("Level");
                                                        }},
                                           OwnerEndCase{"EngineEnds", [](std::unique_ptr<Engine>& e,
                                                                         GuardedHost&) { e.reset(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- errors in wait conditions and delayed calls ------------------------------------------------

struct FailureCase {
    const char* name;
    void (*start)(Host& host, int& calls);  // starts something that throws on its first check or call
    friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

// The first check brings calls to 1 and throws. A second check, or a resume of the body past the
// wait, would bring it to 2, so the test can tell a retry from a clean end.
Routine WaitOnBrokenCondition(bool until, int& calls) {
    auto broken = [&calls]() -> bool {
        ++calls;
        throw std::runtime_error("broken condition");
    };
    // Named first: see the note on co_await temporaries in Routine.h.
    auto wait = until ? WaitUntil(broken) : WaitWhile(broken);
    co_await wait;
    ++calls;  // never reached
}

class RoutineFailureTest : public RoutineTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(RoutineFailureTest, IsLoggedAndEndsOnlyThatRoutineOrCall) {
    DebugLogCapture capture;
    int calls = 0;
    int frames = 0;
    host.StartRoutine(CountFrames(frames));
    GetParam().start(host, calls);
    // The throw has to be caught within the engine's frame; if it came out of StepFrames, the
    // remaining work of that frame would be skipped.
    EXPECT_NO_THROW(engine.StepFrames(3));
    EXPECT_TRUE(capture.Contains("broken")) << "the failure is logged";
    EXPECT_EQ(calls, 1) << "the failed routine or call is not tried again";
    EXPECT_EQ(frames, 4) << "the other routine goes on";
    EXPECT_EQ(engine.Routines().RunningCount(), 1u);
    // Back outside the frame (the phase depth is back to zero), a routine that stops itself
    // before its first wait is freed as soon as it suspends, not at the next frame.
    GuardedHost& other = scene.CreateObject("other").AddComponent<GuardedHost>();
    // The component's own record pointer stays null, since only the guard matters here and not the
    // owner's deletion.
    other.StartRoutine(BusyThenStopSelf(other, record));
    // No step lies between the start and this check, so the frame must have been freed inside
    // StartRoutine.
    EXPECT_TRUE(record.guardRan);
    EXPECT_FALSE(other.busy);
}

INSTANTIATE_TEST_SUITE_P(Throwers, RoutineFailureTest,
                         ::testing::Values(FailureCase{"WaitUntil",
                                                       [](Host& h, int& calls) {
                                                           h.StartRoutine(WaitOnBrokenCondition(true, calls));
                                                       }},
                                           FailureCase{"WaitWhile",
                                                       [](Host& h, int& calls) {
                                                           h.StartRoutine(
                                                               WaitOnBrokenCondition(false, calls));
                                                       }},
                                           FailureCase{"DelayedCall",
                                                       [](Host& h, int& calls) {
                                                           h.Invoke("Broken", 0.0f, [&calls] {
                                                               ++calls;
                                                               throw std::runtime_error("broken call");
                                                           });
                                                       }}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- switching the owner's object off -------------------------------------------------------------

TEST_F(RoutineTest, SwitchingTheOwnersObjectOffStopsItsRoutinesForGood) {
    GuardedHost& doll = scene.CreateObject("doll").AddComponent<GuardedHost>();
    int frames = 0;
    RoutineHandle counting = doll.StartRoutine(CountFrames(frames));
    doll.StartRoutine(BusyUntilStopped(doll, record));
    int parentFrames = 0;
    host.StartRoutine(CountFrames(parentFrames));  // on another object: not touched
    engine.StepFrames(2);
    ASSERT_EQ(frames, 3);

    // Both routines are suspended at this point, so their frames can be freed inside SetActive
    // itself, which is why the checks need no step before them.
    doll.GetGameObject().SetActive(false);
    EXPECT_FALSE(engine.Routines().IsRunning(counting));
    EXPECT_TRUE(record.guardRan) << "its locals are released at once";
    EXPECT_FALSE(doll.busy);
    engine.StepFrames(2);
    EXPECT_EQ(frames, 3);
    doll.GetGameObject().SetActive(true);
    engine.StepFrames(2);
    EXPECT_EQ(frames, 3) << "switching it on again does not bring them back";
    // 1 at the start and three times 2 frames make 7: the routine on the other object missed none
    // of them.
    EXPECT_EQ(parentFrames, 7);
}

TEST_F(RoutineTest, SwitchingAParentOffStopsTheRoutinesBelowIt) {
    GameObject& club = scene.CreateObject("club");
    GameObject& seat = scene.CreateObject("seat", &club.GetTransform());
    Host& seated = seat.AddComponent<Host>();
    int frames = 0;
    seated.StartRoutine(CountFrames(frames));
    // Only the parent's flag changes while the seat's own stays on, so stopping has to follow the
    // state in the hierarchy and not the object's own flag.
    club.SetActive(false);
    engine.StepFrames(2);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(engine.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, ARoutineCannotStartOnAnObjectThatIsOff) {
    DebugLogCapture capture;
    host.GetGameObject().SetActive(false);
    int frames = 0;
    // Calling CountFrames only makes the coroutine; its body waits for StartRoutine to run it, so
    // a refusal leaves the counter at 0.
    RoutineHandle h = host.StartRoutine(CountFrames(frames));
    EXPECT_TRUE(h.Empty());
    EXPECT_EQ(frames, 0) << "not even its first step runs";
    EXPECT_TRUE(capture.Contains("inactive"));
}

TEST_F(RoutineTest, DisablingOnlyTheComponentLeavesItsRoutinesRunning) {
    int frames = 0;
    host.StartRoutine(CountFrames(frames));
    // The component's enabled flag is separate from the object's active state and does not stop
    // routines: 1 at the start and 2 frames make 3.
    host.SetEnabled(false);
    engine.StepFrames(2);
    EXPECT_EQ(frames, 3);
}

// --- the first frame of a routine started in Update ---------------------------------------------

class StartsInUpdate : public Component {
public:
    // Frame numbers at which the routine's body ran, its first step included.
    std::vector<std::int64_t> resumedAt;
    bool started = false;
    void Update() override {
        // Update comes back each frame, so without the flag every frame would start another
        // routine and add its own entries.
        if (started) return;
        started = true;
        // Runs Note up to its first wait before returning, so the first entry carries the number
        // of the frame whose Update is running.
        StartRoutine(Note(*this));
    }
    // The frame holds a reference to the component, which stays valid because a routine's frame is
    // freed before its owner is deleted.
    static Routine Note(StartsInUpdate& self) {
        for (int i = 0; i < 2; ++i) {
            self.resumedAt.push_back(self.GetEngine().GetTime().FrameCount());
            co_await NextFrame();
        }
    }
};

TEST_F(RoutineTest, ARoutineStartedInUpdateResumesFromNextFrameInTheNextFrame) {
    engine.Step();  // the host is started; the component below is made in a running game
    StartsInUpdate& c = scene.CreateObject("starter").AddComponent<StartsInUpdate>();
    engine.StepFrames(3);  // frame 2 starts it (Start), frame 2's Update starts the routine
    ASSERT_TRUE(c.started);
    // {2, 2} would mean that the routine was resumed again in the frame that started it, and {2,
    // 4} that it missed one. Frame 4 finds the loop finished and adds nothing.
    EXPECT_EQ(c.resumedAt, (std::vector<std::int64_t>{2, 3}));
}

}  // namespace
