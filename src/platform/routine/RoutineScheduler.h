#pragma once
// Runs started routines and delayed calls for one engine.
//
// Owned by the Engine. Each routine and delayed call belongs to an owner (a component's
// lifetime); once the owner is gone the routine is dropped without being resumed again.
// Stopping a routine from inside itself is allowed: it is ended after it suspends.
//
// Coroutine frames (and the locals in them) are destroyed while their owner still exists: at
// once when a routine is stopped and is not running, and through ReleaseExpired, which the
// engine calls before it deletes a component. Only a routine that is running when its owner goes
// (it destroyed its own object) is destroyed later, once it has suspended.
// An exception from a wait condition or a delayed call is logged and ends that routine or call.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/routine/Routine.h"
#include "platform/scene/Lifetime.h"

namespace platform {

class Time;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : mTime(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine up to its first wait and keeps it until it ends. Returns an empty handle
    // for an empty routine or one that ended at once.
    RoutineHandle Start(WeakLife owner, Routine routine);
    // Stops a routine; unknown, ended or empty handles are ignored.
    void Stop(const RoutineHandle& handle);
    void StopAll(const WeakLife& owner);
    bool IsRunning(const RoutineHandle& handle) const;
    std::size_t RunningCount() const;

    // Delayed calls. A call with the same owner and name as a pending one is added beside it.
    void Invoke(WeakLife owner, std::string name, float seconds, bool realTime, std::function<void()> call);
    void CancelInvoke(const WeakLife& owner, const std::string* name);
    bool IsInvoking(const WeakLife& owner, const std::string& name) const;

    // Frame phases (called by the Engine).
    void RunFramePhase();       // NextFrame, seconds and WaitUntil waits, then due delayed calls
    void RunEndOfFramePhase();  // EndOfFrame waits

    // Destroys at once the frames and delayed calls of owners that are gone (except a routine
    // that is running now). The engine calls it before a component is deleted.
    void ReleaseExpired();
    // Destroys every routine and delayed call (the engine ends; owners still exist).
    void Shutdown();

private:
    struct Entry {
        std::unique_ptr<detail::RoutineTask> task;
        WeakLife owner;
        bool stopRequested = false;
        bool running = false;
    };
    struct Delayed {
        WeakLife owner;
        std::string name;
        double due;
        bool realTime;
        std::function<void()> call;
        bool cancelled = false;
    };

    // Raises the phase depth for a scope, and lowers it however the scope is left.
    struct PhaseScope {
        explicit PhaseScope(int& depth) : mDepth(depth) { ++mDepth; }
        ~PhaseScope() { --mDepth; }
        PhaseScope(const PhaseScope&) = delete;
        PhaseScope& operator=(const PhaseScope&) = delete;
        int& mDepth;
    };

    // In the frame phase (end-of-frame waits are simply due at the end of the frame).
    bool IsDue(Entry& entry);
    // A WaitUntil condition; one that throws ends its routine.
    bool ConditionHolds(Entry& entry);
    void RunDelayedCall(Delayed& delayed);
    // Destroys the entry's coroutine frames now unless it is running.
    static void FreeFrame(Entry& entry);
    void Resume(Entry& entry);
    void StampWait(detail::RoutineTask& task);
    void Collect();
    static bool SameOwner(const WeakLife& a, const WeakLife& b) {
        return !a.owner_before(b) && !b.owner_before(a);
    }

    const Time& mTime;
    std::vector<std::unique_ptr<Entry>> mEntries;  // stable addresses: routines start routines
    std::vector<Delayed> mDelayed;
    std::uint64_t mNextId = 0;
    int mPhaseDepth = 0;
};

}  // namespace platform
