#include "platform/routine/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/time/Time.h"
#include "platform/util/DebugLog.h"

namespace platform {

// --- coroutine glue --------------------------------------------------------------------------

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
    detail::RoutineTask* task = parent.promise().task;
    mHandle.promise().task = task;
    mHandle.promise().parent = parent;
    if (task) task->current = mHandle;
    return mHandle;  // start the nested routine now
}

void detail::RoutinePromise::unhandled_exception() {
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    DebugLog::Log("Routine ended by an error: " + what);
    if (task) task->failed = true;
}

void detail::WaitAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept {
    RoutineTask* task = h.promise().task;
    if (!task) return;
    task->wait = std::move(wait);
    task->waitPending = true;
}

// --- scheduler -------------------------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : mEntries)
        if (e->task->root) e->task->root.destroy();
}

void RoutineScheduler::StampWait(detail::RoutineTask& task) {
    if (!task.waitPending) return;
    task.waitPending = false;
    task.waitFrame = mTime.FrameCount();
    task.waitStart = task.wait.kind == detail::WaitKind::RealSeconds ? mTime.RealTime() : mTime.GameTime();
}

void RoutineScheduler::Resume(Entry& entry) {
    detail::RoutineTask& task = *entry.task;
    entry.running = true;
    task.wait = {};
    task.current.resume();
    entry.running = false;
    if (task.failed) task.finished = true;
    StampWait(task);
}

RoutineHandle RoutineScheduler::Start(WeakLife owner, Routine routine) {
    if (!routine.Valid()) return {};
    auto task = std::make_unique<detail::RoutineTask>();
    task->id = ++mNextId;
    task->root = routine.Release();
    task->current = task->root;
    task->root.promise().task = task.get();
    const RoutineHandle handle(task->id);
    auto entry = std::make_unique<Entry>();
    entry->task = std::move(task);
    entry->owner = std::move(owner);
    Entry* self = entry.get();
    mEntries.push_back(std::move(entry));
    Resume(*self);
    const bool finished = self->task->finished;
    if ((finished || self->stopRequested) && mPhaseDepth == 0) Collect();
    return finished ? RoutineHandle{} : handle;
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (handle.Empty()) return;
    for (auto& e : mEntries)
        if (e->task->id == handle.Id()) e->stopRequested = true;
    if (mPhaseDepth == 0) Collect();
}

void RoutineScheduler::StopAll(const WeakLife& owner) {
    for (auto& e : mEntries)
        if (SameOwner(e->owner, owner)) e->stopRequested = true;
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

bool RoutineScheduler::IsDue(const detail::RoutineTask& task, bool endOfFrame) const {
    using detail::WaitKind;
    const auto& w = task.wait;
    if (endOfFrame) return w.kind == WaitKind::EndOfFrame;
    switch (w.kind) {
        case WaitKind::NextFrame:
            return mTime.FrameCount() > task.waitFrame;
        case WaitKind::GameSeconds:
            return mTime.FrameCount() > task.waitFrame && mTime.GameTime() >= task.waitStart + w.seconds - 1e-9;
        case WaitKind::RealSeconds:
            return mTime.FrameCount() > task.waitFrame && mTime.RealTime() >= task.waitStart + w.seconds - 1e-9;
        case WaitKind::Until:
            return mTime.FrameCount() > task.waitFrame && (!w.condition || w.condition());
        case WaitKind::EndOfFrame:
        case WaitKind::None:
            return false;
    }
    return false;
}

void RoutineScheduler::RunFramePhase() {
    ++mPhaseDepth;
    // Routines started during this phase land past `count` and wait for the next frame.
    const std::size_t count = mEntries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *mEntries[i];
        if (e.stopRequested || e.task->finished) continue;
        if (e.owner.expired()) {
            e.stopRequested = true;
            continue;
        }
        if (IsDue(*e.task, false)) Resume(e);
    }
    // Delayed calls due now, in the order they were made.
    const std::size_t delayedCount = mDelayed.size();
    for (std::size_t i = 0; i < delayedCount; ++i) {
        Delayed& d = mDelayed[i];
        if (d.cancelled) continue;
        if (d.owner.expired()) {
            d.cancelled = true;
            continue;
        }
        const double now = d.realTime ? mTime.RealTime() : mTime.GameTime();
        if (now + 1e-9 >= d.due) {
            d.cancelled = true;
            auto call = std::move(d.call);  // the call may add delayed calls
            call();
        }
    }
    std::erase_if(mDelayed, [](const Delayed& d) { return d.cancelled; });
    --mPhaseDepth;
    Collect();
}

void RoutineScheduler::RunEndOfFramePhase() {
    ++mPhaseDepth;
    const std::size_t count = mEntries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *mEntries[i];
        if (e.stopRequested || e.task->finished) continue;
        if (e.owner.expired()) {
            e.stopRequested = true;
            continue;
        }
        if (IsDue(*e.task, true)) Resume(e);
    }
    --mPhaseDepth;
    Collect();
}

void RoutineScheduler::Collect() {
    // Destroying a frame may run destructors that start or stop routines: take the dead out first.
    std::vector<std::unique_ptr<Entry>> dead;
    for (auto it = mEntries.begin(); it != mEntries.end();) {
        const Entry& e = **it;
        const bool gone = e.stopRequested || e.task->finished || e.owner.expired();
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
    mDelayed.push_back(Delayed{std::move(owner), std::move(name), now + std::max(0.0f, seconds), realTime,
                               std::move(call)});
}

void RoutineScheduler::CancelInvoke(const WeakLife& owner, const std::string* name) {
    for (auto& d : mDelayed)
        if (SameOwner(d.owner, owner) && (!name || d.name == *name)) d.cancelled = true;
}

bool RoutineScheduler::IsInvoking(const WeakLife& owner, const std::string& name) const {
    return std::any_of(mDelayed.begin(), mDelayed.end(), [&](const Delayed& d) {
        return !d.cancelled && SameOwner(d.owner, owner) && d.name == name;
    });
}

}  // namespace platform
