// A scheduler of its own beside an engine (whose clock it reads): an owner is nothing but a life it
// watches, not a component, so only the scheduler's own check can stop what an owner that has gone
// left behind (the engine's release on destruction is not there to do it).
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/routine/RoutineScheduler.h"

using namespace platform;

namespace {

constexpr double FRAME = 1.0 / 60.0;

Routine EveryFrame(int& resumes) {
    for (;;) {
        co_await NextFrame();
        ++resumes;
    }
}

Routine EveryEndOfFrame(int& resumes) {
    for (;;) {
        co_await EndOfFrame();
        ++resumes;
    }
}

struct SchedulerRig {
    Engine engine;
    RoutineScheduler routines{engine.GetTime()};
    std::shared_ptr<const void> owner = std::make_shared<int>(0);

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Frame(FRAME);
            routines.RunFramePhase();
            routines.RunEndOfFramePhase();
        }
    }
};

TEST(RoutineScheduler, AnOwnerThatIsGoneStopsItsRoutinesAndDelayedCallsAtTheNextPhase) {
    const struct {
        const char* what;
        Routine (*make)(int&);
    } cases[] = {{"a routine waiting a frame", EveryFrame},
                 {"a routine waiting for the end of frame", EveryEndOfFrame}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SchedulerRig rig;
        int resumes = 0, calls = 0;
        rig.routines.Start(rig.owner, c.make(resumes));
        rig.routines.Invoke(rig.owner, "Later", 0.1f, false, [&] { ++calls; });
        rig.Frames(2);
        ASSERT_EQ(resumes, 2);
        rig.owner.reset();
        rig.Frames(10);
        EXPECT_EQ(resumes, 2) << "never resumed after its owner went";
        EXPECT_EQ(calls, 0) << "the delayed call never runs";
        EXPECT_EQ(rig.routines.RunningCount(), 0u);
    }
}

}  // namespace
