/*
 * Resumes suspended coroutines when their waits fall due and runs delayed calls, in two phases per
 * frame. A started routine gets a heap-allocated task that its coroutine frames point to: a wait
 * is written into that task, control falls back to Resume, and later phases test the wait until it
 * is due. Stopping frees a suspended routine's frame at once but only marks a running one. Collect
 * removes dead entries after the loops over the list have ended, with mPhaseDepth holding it back,
 * so indices stay valid while user code starts and stops routines.
 */
#include "platform/routine/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "platform/time/Time.h"
#include "platform/util/DebugLog.h"

namespace platform {

// --- coroutine glue --------------------------------------------------------------------------

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
    detail::RoutineTask* task = parent.promise().task;
    mHandle.promise().task = task;
    mHandle.promise().parent = parent;
    // The scheduler resumes `current`, so it must name the innermost routine; FinalAwaiter sets it
    // back to the parent when the nested one ends.
    if (task) task->current = mHandle;
    return mHandle;  // start the nested routine now
}

void detail::RoutinePromise::unhandled_exception() {
    std::string what = "unknown exception";
    try {
        // Rethrowing works because the coroutine machinery calls this from inside its catch
        // handler; it is the way to reach the message.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    DebugLog::Log("Routine ended by an error: " + what);
    // FinalAwaiter reads this flag and does not continue the parent, so an error in a nested
    // routine ends the whole chain, not just the inner step.
    if (task) task->failed = true;
}

void detail::WaitAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept {
    RoutineTask* task = h.promise().task;
    if (!task) return;
    task->wait = std::move(wait);
    // The awaiter has no clock. Resume calls StampWait once control is back, and that fills in the
    // start time and frame.
    task->waitPending = true;
}

// --- scheduler -------------------------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() { Shutdown(); }

void RoutineScheduler::FreeFrame(Entry& entry) {
    if (entry.running || !entry.task->root) return;
    // Taken out first: a local's destructor may stop or start routines, or free more owners.
    auto root = std::exchange(entry.task->root, {});
    // Both would outlive the frame otherwise: the handle would dangle, and the condition would
    // keep its captures alive.
    entry.task->current = {};
    entry.task->wait = {};
    // Destroying the root is enough for nested routines too: the Routine objects being awaited
    // live in their parent's frame and destroy their own.
    root.destroy();
}

void RoutineScheduler::ReleaseExpired() {
    if (mEntries.empty() && mDelayed.empty()) return;
    {
        const PhaseScope phase(mPhaseDepth);  // the list keeps its shape while frames are freed
        // By index: freeing a frame may start routines, which land at the end.
        for (std::size_t i = 0; i < mEntries.size(); ++i) {
            // The reference survives growth of the list, because the entries are held by pointer.
            Entry& e = *mEntries[i];
            if (!e.owner.expired()) continue;
            e.stopRequested = true;
            FreeFrame(e);
        }
        for (std::size_t i = 0; i < mDelayed.size(); ++i) {
            if (!mDelayed[i].owner.expired()) continue;
            mDelayed[i].cancelled = true;
            auto call = std::move(mDelayed[i].call);  // what it captured is released here
        }
    }
    // Inside an outer phase the list must not shrink; that phase collects when it is done.
    if (mPhaseDepth == 0) Collect();
}

void RoutineScheduler::Shutdown() {
    // Freeing a frame may start another routine: go on until none is left.
    while (!mEntries.empty() || !mDelayed.empty()) {
        // Moved to a local list so that routines started by destructors land in the emptied member
        // and are picked up by the next round.
        std::vector<std::unique_ptr<Entry>> entries = std::move(mEntries);
        mEntries.clear();
        std::vector<Delayed> delayed = std::move(mDelayed);
        mDelayed.clear();
        for (auto& e : entries) FreeFrame(*e);
    }
}

void RoutineScheduler::StampWait(detail::RoutineTask& task) {
    if (!task.waitPending) return;
    task.waitPending = false;
    task.waitFrame = mTime.FrameCount();
    // The start must come from the clock that IsDue compares with, since game time and real time
    // can drift apart.
    task.waitStart = task.wait.kind == detail::WaitKind::RealSeconds ? mTime.RealTime() : mTime.GameTime();
}

void RoutineScheduler::Resume(Entry& entry) {
    detail::RoutineTask& task = *entry.task;
    entry.running = true;
    // Leaves the kind at None, which is never due, unless the routine records a new wait. The
    // running flag is already set, so a captured object's destructor cannot free the frame here.
    task.wait = {};
    task.current.resume();
    entry.running = false;
    if (task.failed) task.finished = true;
    StampWait(task);
}

RoutineHandle RoutineScheduler::Start(WeakLife owner, Routine routine) {
    if (!routine.Valid()) return {};
    auto task = std::make_unique<detail::RoutineTask>();
    // Incremented first, so ids begin at 1 and 0 stays the empty handle.
    task->id = ++mNextId;
    task->root = routine.Release();
    task->current = task->root;
    task->root.promise().task = task.get();
    const RoutineHandle handle(task->id);
    auto entry = std::make_unique<Entry>();
    entry->task = std::move(task);
    entry->owner = std::move(owner);
    // The routine may start others during Resume and make the list reallocate; the entry itself
    // does not move.
    Entry* self = entry.get();
    mEntries.push_back(std::move(entry));
    Resume(*self);
    // Read before Collect, which may delete the entry.
    const bool finished = self->task->finished;
    if ((finished || self->stopRequested) && mPhaseDepth == 0) Collect();
    return finished ? RoutineHandle{} : handle;
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (handle.Empty()) return;
    {
        const PhaseScope phase(mPhaseDepth);
        for (std::size_t i = 0; i < mEntries.size(); ++i) {
            Entry& e = *mEntries[i];
            if (e.task->id != handle.Id()) continue;
            // A routine stopping itself gets only this mark, as FreeFrame skips running entries;
            // Collect takes it after it suspends.
            e.stopRequested = true;
            FreeFrame(e);  // now, while its owner surely exists
        }
    }
    if (mPhaseDepth == 0) Collect();
}

void RoutineScheduler::StopAll(const WeakLife& owner) {
    {
        const PhaseScope phase(mPhaseDepth);
        for (std::size_t i = 0; i < mEntries.size(); ++i) {
            Entry& e = *mEntries[i];
            // Compares ownership rather than the pointed-to object, so it also matches owners that
            // have already expired.
            if (!SameOwner(e.owner, owner)) continue;
            e.stopRequested = true;
            FreeFrame(e);
        }
    }
    if (mPhaseDepth == 0) Collect();
}

bool RoutineScheduler::IsRunning(const RoutineHandle& handle) const {
    for (const auto& e : mEntries)
        if (e->task->id == handle.Id()) return !e->stopRequested && !e->task->finished && !e->owner.expired();
    return false;
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(std::count_if(mEntries.begin(), mEntries.end(), [](const auto& e) {
        return !e->stopRequested && !e->task->finished && !e->owner.expired();
    }));
}

bool RoutineScheduler::IsDue(Entry& entry) {
    using detail::WaitKind;
    const detail::RoutineTask& task = *entry.task;
    const auto& w = task.wait;
    switch (w.kind) {
        case WaitKind::NextFrame:
            return mTime.FrameCount() > task.waitFrame;
        case WaitKind::GameSeconds:
            // A 0.5 s wait begun at game time 10.0 in frame 100 is due from frame 101 on, once
            // game time reaches 10.5. The 1e-9 absorbs rounding in the sums. A wait of 0 still
            // takes one frame.
            return mTime.FrameCount() > task.waitFrame && mTime.GameTime() >= task.waitStart + w.seconds - 1e-9;
        case WaitKind::RealSeconds:
            return mTime.FrameCount() > task.waitFrame && mTime.RealTime() >= task.waitStart + w.seconds - 1e-9;
        case WaitKind::Until:
            return mTime.FrameCount() > task.waitFrame && ConditionHolds(entry);
        case WaitKind::EndOfFrame:
        case WaitKind::None:
            return false;
    }
    return false;
}

namespace {

std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    return "unknown exception";
}

}  // namespace

bool RoutineScheduler::ConditionHolds(Entry& entry) {
    detail::RoutineTask& task = *entry.task;
    if (!task.wait.condition) return true;
    // Counts as running while its condition runs: a condition that stops its own routine must
    // not free the function it is running in.
    entry.running = true;
    bool holds = false;
    try {
        holds = task.wait.condition();
    } catch (...) {
        DebugLog::Log("Routine ended by an error in its wait condition: " +
                      Describe(std::current_exception()));
        task.failed = true;
        // The coroutine is still suspended and never sees this error; marking it finished lets
        // Collect destroy it.
        task.finished = true;
    }
    entry.running = false;
    // A condition may stop its own routine and still return true; such a routine must not be
    // resumed.
    return holds && !entry.stopRequested;
}

void RoutineScheduler::RunDelayedCall(Delayed& delayed) {
    // Marked before the call, so IsInvoking already answers false inside it, and a repeat made
    // under the same name is a separate entry that survives the cleanup.
    delayed.cancelled = true;
    // Copied because `delayed` may dangle once the call has added to the list.
    const std::string name = delayed.name;
    auto call = std::move(delayed.call);  // the call may add delayed calls (and move the list)
    try {
        call();
    } catch (...) {
        DebugLog::Log("Delayed call '" + name +
                      "' dropped after an error: " + Describe(std::current_exception()));
    }
}

void RoutineScheduler::RunFramePhase() {
    {
        const PhaseScope phase(mPhaseDepth);
        // Routines started during this phase land past `count` and wait for the next frame.
        const std::size_t count = mEntries.size();
        for (std::size_t i = 0; i < count; ++i) {
            Entry& e = *mEntries[i];
            if (e.stopRequested || e.task->finished) continue;
            if (e.owner.expired()) {
                e.stopRequested = true;
                continue;
            }
            if (IsDue(e)) Resume(e);
        }
        // Delayed calls due now, in the order they were made.
        const std::size_t delayedCount = mDelayed.size();
        // The count is taken after the routines ran: a zero-second call made by a routine in this
        // phase runs now, while one made by another delayed call waits for the next phase.
        for (std::size_t i = 0; i < delayedCount; ++i) {
            Delayed& d = mDelayed[i];
            if (d.cancelled) continue;
            if (d.owner.expired()) {
                d.cancelled = true;
                continue;
            }
            const double now = d.realTime ? mTime.RealTime() : mTime.GameTime();
            if (now + 1e-9 >= d.due) RunDelayedCall(d);
        }
        std::erase_if(mDelayed, [](const Delayed& d) { return d.cancelled; });
    }
    Collect();
}

void RoutineScheduler::RunEndOfFramePhase() {
    {
        const PhaseScope phase(mPhaseDepth);
        const std::size_t count = mEntries.size();
        for (std::size_t i = 0; i < count; ++i) {
            Entry& e = *mEntries[i];
            if (e.stopRequested || e.task->finished) continue;
            if (e.owner.expired()) {
                e.stopRequested = true;
                continue;
            }
            // A routine that awaits EndOfFrame again right after resuming has already been passed
            // by this loop, so it continues at the end of the next frame.
            if (e.task->wait.kind == detail::WaitKind::EndOfFrame) Resume(e);
        }
    }
    Collect();
}

void RoutineScheduler::Collect() {
    // Destroying a frame may run destructors that start or stop routines: take the dead out first.
    std::vector<std::unique_ptr<Entry>> dead;
    for (auto it = mEntries.begin(); it != mEntries.end();) {
        const Entry& e = **it;
        const bool gone = e.stopRequested || e.task->finished || e.owner.expired();
        // A running entry stays in the list, since its frame is still on the call stack; a later
        // Collect removes it.
        if (gone && !e.running) {
            dead.push_back(std::move(*it));
            it = mEntries.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& e : dead)
        if (e->task->root) e->task->root.destroy();
}

void RoutineScheduler::Invoke(WeakLife owner, std::string name, float seconds, bool realTime,
                              std::function<void()> call) {
    const double now = realTime ? mTime.RealTime() : mTime.GameTime();
    // Negative delays count as 0. With 2 seconds at time 10.0 the call is due at 12.0, on the
    // clock remembered in realTime.
    mDelayed.push_back(Delayed{std::move(owner), std::move(name), now + std::max(0.0f, seconds), realTime,
                               std::move(call)});
}

void RoutineScheduler::CancelInvoke(const WeakLife& owner, const std::string* name) {
    // Only marks, never erases, so a delayed call may cancel others while the frame phase walks
    // the list.
    for (auto& d : mDelayed)
        if (SameOwner(d.owner, owner) && (!name || d.name == *name)) d.cancelled = true;
}

bool RoutineScheduler::IsInvoking(const WeakLife& owner, const std::string& name) const {
    return std::any_of(mDelayed.begin(), mDelayed.end(), [&](const Delayed& d) {
        return !d.cancelled && SameOwner(d.owner, owner) && d.name == name;
    });
}

}  // namespace platform
