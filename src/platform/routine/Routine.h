#pragma once
// Routines: step-by-step procedures on C++20 coroutines, driven by the frame loop.
//
//   Routine Blink(Light& l) {
//       l.On();
//       co_await WaitForSeconds(0.5f);      // game time: stops while the game is paused
//       l.Off();
//       co_await WaitForSecondsRealtime(1); // real time: keeps running while paused
//       co_await NextFrame();
//       co_await EndOfFrame();
//       co_await WaitUntil([&] { return l.Ready(); });
//       co_await OtherRoutine();            // runs a nested routine to its end
//   }
//   RoutineHandle h = component.StartRoutine(Blink(light));
//
// A Routine object owns its coroutine until it is started; StartRoutine moves it into the
// scheduler, which resumes it and destroys it when it ends, when it is stopped by handle or when
// its owner is destroyed. A routine runs synchronously up to its first wait when started.
// Exceptions thrown inside a routine, or by its WaitUntil/WaitWhile condition, end that routine
// and are logged.
//
// Switching off: when the owner's object (or an object above it) is switched off with
// SetActive(false), the owner's routines stop for good; switching the object on again does not
// restart them (start them again from OnEnable if they should go on). A routine cannot start on a
// component whose object is inactive: StartRoutine logs it and returns an empty handle. Disabling
// only the component (SetEnabled(false)) leaves its routines running. Delayed calls (Invoke) are
// not routines: they go on until cancelled or the owner is destroyed.
//
// GCC 12 destroys temporaries of a co_await expression twice when they own resources: give a
// WaitUntil whose lambda captures by value a name first (auto w = WaitUntil(...); co_await w;).
//
// Wait rules: NextFrame resumes in the next frame's routine phase (never the same frame);
// WaitForSeconds(s) resumes in the first routine phase where the game time is at least the wait's
// start plus s; EndOfFrame resumes after rendering, in the same frame; WaitUntil checks its
// condition once per routine phase, from the next frame on.
#include "platform/util/Coroutine.h"
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace platform {

class RoutineScheduler;

namespace detail {

enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, EndOfFrame, Until };

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double seconds = 0.0;
    std::function<bool()> condition;
};

struct RoutineTask;
struct RoutinePromise;

}  // namespace detail

class [[nodiscard]] Routine {
public:
    using promise_type = detail::RoutinePromise;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : mHandle(h) {}
    Routine(Routine&& o) noexcept : mHandle(std::exchange(o.mHandle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            mHandle = std::exchange(o.mHandle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(mHandle); }
    Handle Release() { return std::exchange(mHandle, {}); }

    // Awaiting a routine inside another runs it as a nested step.
    bool await_ready() const noexcept { return !mHandle || mHandle.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (mHandle) mHandle.destroy();
        mHandle = {};
    }
    Handle mHandle;
};

namespace detail {

// Shared between the scheduler and the coroutine frames of one started routine.
struct RoutineTask {
    std::uint64_t id = 0;
    std::coroutine_handle<RoutinePromise> root;
    std::coroutine_handle<RoutinePromise> current;  // innermost running routine
    RoutineWait wait;
    double waitStart = 0.0;   // game or real time when the wait began
    std::int64_t waitFrame = 0;
    bool waitPending = false;  // a new wait was recorded; the scheduler stamps its start
    bool finished = false;
    bool failed = false;       // an exception ended it
};

struct RoutinePromise {
    RoutineTask* task = nullptr;
    std::coroutine_handle<RoutinePromise> parent;

    Routine get_return_object() { return Routine{std::coroutine_handle<RoutinePromise>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept {
            RoutinePromise& p = h.promise();
            if (p.parent && !(p.task && p.task->failed)) {
                if (p.task) p.task->current = p.parent;
                return p.parent;  // continue the routine that awaited this one
            }
            if (p.task) p.task->finished = true;
            return std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
};

// Records the wait in the task and suspends.
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept;
    void await_resume() const noexcept {}
};

}  // namespace detail

inline detail::WaitAwaiter WaitForSeconds(float seconds) {
    return {{detail::WaitKind::GameSeconds, static_cast<double>(seconds), {}}};
}
inline detail::WaitAwaiter WaitForSecondsRealtime(float seconds) {
    return {{detail::WaitKind::RealSeconds, static_cast<double>(seconds), {}}};
}
inline detail::WaitAwaiter NextFrame() { return {{detail::WaitKind::NextFrame, 0.0, {}}}; }
inline detail::WaitAwaiter EndOfFrame() { return {{detail::WaitKind::EndOfFrame, 0.0, {}}}; }
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {{detail::WaitKind::Until, 0.0, std::move(condition)}};
}
inline detail::WaitAwaiter WaitWhile(std::function<bool()> condition) {
    return WaitUntil([c = std::move(condition)] { return !c(); });
}

// Identifies a started routine. Empty (default) handles are valid to pass to StopRoutine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::uint64_t id) : mId(id) {}
    std::uint64_t Id() const { return mId; }
    bool Empty() const { return mId == 0; }
    explicit operator bool() const { return mId != 0; }
    bool operator==(const RoutineHandle&) const = default;

private:
    std::uint64_t mId = 0;
};

}  // namespace platform
