/*
 * Keeps tweens and callbacks sorted by start time and plays them by moving one playhead over them.
 * Building calls first check that the sequence may still change, then add an item or shift time,
 * lengthening the loop where needed. A move in total time is split into passes over single loops,
 * each pass is mapped to timeline time, and the items are then given their local times or have
 * their callbacks run. Callbacks can act on the sequence in mid-move, so one generation number is
 * handed down and checked after such steps, and the move stops once it is interrupted.
 */
#include "platform/tween/Sequence.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/tween/TweenManager.h"
#include "platform/util/DebugLog.h"

namespace platform {

namespace {

// Rejects negative, infinite and NaN times; a NaN start would break the ordering AddItem searches
// by. The caller applies the result: inserts fall back to 0, while the interval methods return
// false and change nothing.
bool ValidTime(double seconds, const char* what) {
    if (std::isfinite(seconds) && seconds >= 0.0) return true;
    DebugLog::Log(std::string("Sequence: ") + what + " " + std::to_string(seconds) +
                  " is not a time in seconds; using 0");
    return false;
}

}  // namespace

Sequence::Sequence(TweenManager& manager) : Tween(manager, true) {}

Sequence::~Sequence() = default;

// --- building --------------------------------------------------------------------------------

bool Sequence::CanBuild(const char* action) const {
    // Each refusal completes this sentence. Items must stay put once playing begins, because
    // RenderTimeline holds an index and a reference into mItems while callbacks run.
    const std::string cannot = std::string("Cannot ") + action + " a sequence that ";
    if (IsKilled()) {
        DebugLog::Log(cannot + "was killed; make a new sequence");
        return false;
    }
    if (IsNested()) {
        DebugLog::Log(cannot + "is inside another sequence; build it before adding it");
        return false;
    }
    if (HasAdvanced()) {
        DebugLog::Log(cannot + "has started; build it before it plays");
        return false;
    }
    return true;
}

bool Sequence::AddTween(const std::shared_ptr<Tween>& tween, double at, const char* action) {
    if (!CanBuild(action)) return false;
    const char* refusal = nullptr;
    // The null test comes first because the later branches dereference the tween. Refusing nested
    // tweens here, and nested sequences in CanBuild, also keeps two sequences from containing each
    // other.
    if (!tween || tween->IsKilled())
        refusal = "Cannot add a tween that was killed or has ended to a sequence; make the tween again";
    else if (tween.get() == this)
        refusal = "Cannot add a sequence to itself";
    else if (&tween->Manager() != &Manager())
        refusal =
            "Cannot add a tween made by another engine to this sequence; make it with this sequence's engine";
    else if (tween->IsNested())
        refusal = "Cannot add a tween that is already in a sequence; a tween belongs to one sequence only";
    else if (tween->HasAdvanced())
        refusal =
            "Cannot add a tween that has already started playing to a sequence; add it right after making it";
    if (refusal) {
        DebugLog::Log(refusal);
        return false;
    }
    // Placed at 1.0 with a delay of 0.25 and a length of 0.5, a tween occupies 1.25 to 1.75.
    const double start = at + tween->Delay();  // the tween's delay becomes part of the timeline
    tween->AttachTo(*this);
    AddItem({start, tween->TotalDuration(), tween, {}});
    // Stores the time before the delay, so a joined tween counts its own delay from the same
    // moment.
    mLastInsertTime = at;
    return true;
}

void Sequence::AddItem(Item item) {
    // upper_bound lands after equal starts, which keeps insertion order among them. The loop only
    // grows: in a 2 s sequence, an item from 0.5 to 1.5 leaves it at 2, one from 1.5 to 2.5 makes
    // it 2.5.
    const auto at = std::upper_bound(mItems.begin(), mItems.end(), item.start,
                                     [](double start, const Item& other) { return start < other.start; });
    const double end = item.start + item.length;
    mItems.insert(at, std::move(item));
    SetLoopDuration(std::max(LoopDuration(), end));
}

bool Sequence::Append(const std::shared_ptr<Tween>& tween) {
    return AddTween(tween, LoopDuration(), "append to");
}

bool Sequence::Join(const std::shared_ptr<Tween>& tween) {
    return AddTween(tween, mLastInsertTime, "join into");
}

bool Sequence::Insert(double atSeconds, const std::shared_ptr<Tween>& tween) {
    if (!ValidTime(atSeconds, "insert time")) atSeconds = 0.0;
    return AddTween(tween, atSeconds, "insert into");
}

bool Sequence::AppendInterval(double seconds) {
    if (!CanBuild("add an interval to")) return false;
    if (!ValidTime(seconds, "interval")) return false;
    // Taken before the loop grows, so Join starts together with the interval and Append after it.
    // With 1 s built and a 0.5 s interval, Join places at 1.0 and Append at 1.5.
    mLastInsertTime = LoopDuration();
    SetLoopDuration(LoopDuration() + seconds);
    return true;
}

bool Sequence::PrependInterval(double seconds) {
    if (!CanBuild("add an interval to")) return false;
    if (!ValidTime(seconds, "interval")) return false;
    // Every start moves by the same amount, so the order holds without sorting again.
    for (Item& item : mItems) item.start += seconds;
    mLastInsertTime += seconds;
    SetLoopDuration(LoopDuration() + seconds);
    return true;
}

bool Sequence::AppendCallback(Callback callback) {
    return InsertCallback(LoopDuration(), std::move(callback));
}

bool Sequence::InsertCallback(double atSeconds, Callback callback) {
    if (!CanBuild("add a callback to")) return false;
    if (!callback) {
        DebugLog::Log("Cannot add an empty callback to a sequence; pass the function to call");
        return false;
    }
    if (!ValidTime(atSeconds, "callback time")) atSeconds = 0.0;
    // mLastInsertTime is left alone, so a Join after a callback still lines up with the last tween
    // or interval. A callback set beyond the end lengthens the loop to its time.
    AddItem({atSeconds, 0.0, nullptr, std::move(callback)});
    return true;
}

void Sequence::OnKilled() {
    for (Item& item : mItems)
        if (item.tween) item.tween->KillQuietly();
}

// --- playing ---------------------------------------------------------------------------------

void Sequence::Render(double from, double to, CallbackScope scope) {
    const unsigned generation = Generation();
    if (LoopDuration() <= TIME_EPSILON) {
        // Nothing but instants: it all happens on the first pass forwards.
        if (to >= from && mAtStart) RenderTimeline(0.0, 0.0, scope, true, generation);
    } else if (to >= from) {
        RenderForwards(from, to, scope, generation);
    } else {
        RenderBackwards(from, to, scope, generation);
    }
    if (Interrupted(generation)) return;
    // Set only by a backward move that reaches 0, and cleared by a forward one so that callbacks
    // at 0 do not repeat on the next frame. An interrupted move returns earlier and leaves the
    // flag as it stands.
    mAtStart = to < from && to <= 0.0;
}

// With a 2 s Yoyo loop, local 0.5 in loop 1 maps to 1.5, so a forward move there runs the timeline
// backwards.
double Sequence::TimelineAt(double loop, double local) const {
    const bool oddLoop = std::fmod(loop, 2.0) >= 1.0;
    return GetLoopType() == LoopType::Yoyo && oddLoop ? LoopDuration() - local : local;
}

void Sequence::RenderLoop(double loop, double fromLocal, double toLocal, CallbackScope scope,
                          bool includeEdge, unsigned generation) {
    RenderTimeline(TimelineAt(loop, fromLocal), TimelineAt(loop, toLocal), scope, includeEdge, generation);
}

void Sequence::RenderForwards(double from, double to, CallbackScope scope, unsigned generation) {
    const double duration = LoopDuration();
    const bool restarts = GetLoopType() != LoopType::Yoyo;  // Incremental plays as Restart here
    const LoopPoint target = Locate(to);
    LoopPoint at = Locate(from);
    bool edge = mAtStart;
    // Going from loop 0 to loop 250 jumps silently to the start of loop 150, then plays 100 whole
    // loops and the part of loop 250.
    if (target.loop - at.loop > MAX_LOOPS_PER_MOVE) {
        // Skip whole loops silently rather than replay hundreds of them in one frame.
        const double loop = target.loop - MAX_LOOPS_PER_MOVE;
        RenderTimeline(TimelineAt(at.loop, at.local), TimelineAt(loop, 0.0), CallbackScope::None, false,
                       generation);
        at = {loop, 0.0};
        edge = restarts;
    }
    while (at.loop < target.loop) {
        RenderLoop(at.loop, at.local, duration, scope, edge, generation);
        if (Interrupted(generation)) return;
        if (scope != CallbackScope::None) {
            Fire(TweenEvent::StepComplete);
            if (Interrupted(generation)) return;
        }
        at = {at.loop + 1.0, 0.0};
        // At a Yoyo turn the pass just finished has already fired the callbacks at that edge. A
        // restarted loop is a fresh pass, so its callbacks at 0 must fire again.
        edge = false;
        if (restarts) {
            RenderTimeline(duration, 0.0, CallbackScope::None, false, generation);  // back to the start
            if (Interrupted(generation)) return;
            edge = true;
        }
    }
    RenderLoop(at.loop, at.local, target.local, scope, edge, generation);
    if (Interrupted(generation)) return;
    // The loop above reports only the loops it leaves, so the last one is reported here, and only
    // if the move began before the end.
    if (IsComplete() && from < TotalDuration() - TIME_EPSILON && scope != CallbackScope::None)
        Fire(TweenEvent::StepComplete);
}

void Sequence::RenderBackwards(double from, double to, CallbackScope scope, unsigned generation) {
    const double duration = LoopDuration();
    const bool restarts = GetLoopType() != LoopType::Yoyo;
    const LoopPoint target = Locate(to);
    LoopPoint at = Locate(from);
    if (at.loop - target.loop > MAX_LOOPS_PER_MOVE) {
        const double loop = target.loop + MAX_LOOPS_PER_MOVE;
        RenderTimeline(TimelineAt(at.loop, at.local), TimelineAt(loop, duration), CallbackScope::None, false,
                       generation);
        at = {loop, duration};
    }
    while (at.loop > target.loop) {
        RenderLoop(at.loop, at.local, 0.0, scope, false, generation);
        if (Interrupted(generation)) return;
        at = {at.loop - 1.0, duration};
        // The previous loop is entered from its end, so the items are first put there silently.
        // Yoyo needs no such jump, as both loops meet at the same timeline point.
        if (restarts) {
            RenderTimeline(0.0, duration, CallbackScope::None, false, generation);  // on to the end
            if (Interrupted(generation)) return;
        }
    }
    RenderLoop(at.loop, at.local, target.local, scope, false, generation);
}

void Sequence::RenderTimeline(double a, double b, CallbackScope scope, bool includeEdge,
                              unsigned generation) {
    // The tweens and callbacks inside fire their callbacks only during play.
    const CallbackScope inner = scope == CallbackScope::All ? CallbackScope::All : CallbackScope::None;
    // Callbacks fire in the range after a up to and including b, or backwards from b up to but
    // excluding a. One at 1.0 fires on 0.5 to 1.0, not on 1.0 to 1.5, and again on 1.5 to 1.0.
    if (b >= a) {
        for (std::size_t i = 0; i < mItems.size(); ++i) {
            Item& item = mItems[i];
            if (item.start > b + TIME_EPSILON) break;
            if (item.tween) {
                RenderChild(item, b, inner);
            } else if (inner == CallbackScope::All &&
                       (item.start > a + TIME_EPSILON || (includeEdge && item.start >= a - TIME_EPSILON))) {
                item.callback();
            }
            if (Interrupted(generation)) return;
        }
    } else {
        // No early exit here: items that start before b may still be running there and need their
        // new local time.
        for (std::size_t i = mItems.size(); i-- > 0;) {
            Item& item = mItems[i];
            if (item.tween) {
                RenderChild(item, b, inner);
            } else if (inner == CallbackScope::All && item.start < a - TIME_EPSILON &&
                       item.start >= b - TIME_EPSILON) {
                item.callback();
            }
            if (Interrupted(generation)) return;
        }
    }
}

void Sequence::RenderChild(Item& item, double time, CallbackScope scope) {
    Tween& child = *item.tween;
    if (child.IsKilled()) return;
    // The playhead reaches a start with the same slack as an end: a sum of frame times that lands a
    // hair short of the boundary starts the next tween in the frame that completes the one before.
    if (!child.HasStarted() && time < item.start - TIME_EPSILON) return;
    // An item at 1.0 lasting 0.5 gets local 0.5 at time 2.0 and 0 at time 0.8, so a move that
    // jumps past a tween still leaves it at its exact end or start.
    const double local = std::clamp(time - item.start, 0.0, item.length);
    // A child that has not started goes on even at local 0, since it still has to begin.
    if (child.HasStarted() && local == child.Position()) return;  // already there
    if (child.TargetGone()) return child.KillQuietly();
    child.MoveTo(local, scope);
}

}  // namespace platform
