/*
 * Owns the top-level tweens and moves them forward, one clock per Update call. A new tween waits
 * in mPending until an Update sorts it into the mRunning list of its update mode; that call then
 * advances its own mode's list and frees killed tweens and those a sequence has taken. Nothing
 * leaves the running lists while mUpdateDepth is above zero, so callbacks can make and kill tweens
 * in the middle of an update. Operations by id or target work on a snapshot from Collect and run
 * each tween through Guard, so one failing callback does not stop the rest.
 */
#include "platform/tween/TweenManager.h"

#include <cmath>
#include <string>
#include <utility>

#include "platform/tween/PropertyTween.h"
#include "platform/tween/Sequence.h"
#include "platform/util/DebugLog.h"

namespace platform {

namespace {

// The common end of every To overload. A missing getter or setter gives an empty handle, on which
// chained options do nothing, so callers need no check of their own. The target is set before Add,
// so the tween is complete when it enters the pending list.
template <typename T>
TweenHandle MakeProperty(TweenManager& manager, WeakLife target, std::function<T()> getter,
                         std::function<void(T)> setter, const T& end, float duration) {
    if (!getter || !setter) {
        DebugLog::Log("TweenManager::To needs both a getter and a setter; no tween was made");
        return {};
    }
    auto tween = std::make_shared<PropertyTween<T>>(manager, std::move(getter), std::move(setter), end,
                                                    TweenManager::CheckedDuration(duration));
    tween->SetTarget(std::move(target));
    return manager.Add(std::move(tween));
}

// The raw pointer is kept in both lambdas and used on later updates, so the value must stay in
// place for as long as the tween lives. Passing the life of the object that holds the value as
// target ends the tween in time.
template <typename T>
TweenHandle MakePointed(TweenManager& manager, WeakLife target, T* value, const T& end, float duration) {
    if (!value) {
        DebugLog::Log("TweenManager::To was given no value to tween (a null pointer); no tween was made");
        return {};
    }
    // T is named outright because it cannot be deduced from lambdas for the std::function
    // parameters.
    return MakeProperty<T>(
        manager, std::move(target), [value] { return *value; }, [value](T v) { *value = v; }, end, duration);
}

}  // namespace

TweenManager::~TweenManager() = default;

// --- the frame -------------------------------------------------------------------------------

void TweenManager::Update(TweenUpdateMode mode, double deltaTime) {
    // A nested call would advance tweens twice in one frame and could clean up the list that the
    // outer loop is walking.
    if (mUpdateDepth > 0) {
        DebugLog::Log("TweenManager::Update was called from inside a tween update; the call was ignored");
        return;
    }
    // Done even when no time passes, so tweens made since the last call join their lists and take
    // part in this update.
    FlushPending();
    // A zero, negative, NaN or infinite step advances nothing, but the cleanup below still runs.
    if (deltaTime > 0.0 && std::isfinite(deltaTime)) {
        ++mUpdateDepth;
        TweenList& list = mRunning[IndexOf(mode)];
        // Tweens made meanwhile wait in mPending, so the list does not change under the loop.
        const std::size_t count = list.size();
        for (std::size_t i = 0; i < count; ++i) {
            // The reference stays good through the callbacks, because Cleanup returns early while
            // mUpdateDepth is above zero.
            Tween& tween = *list[i];
            // Tested again for each tween, since a callback earlier in this loop may have killed
            // it, put it in a sequence or changed its clock. A tween whose mode no longer fits is
            // skipped until Cleanup moves it to the right list.
            if (tween.IsKilled() || tween.IsNested() || tween.UpdateMode() != mode) continue;
            Guard(tween, [&tween, deltaTime] { tween.Advance(deltaTime); });
        }
        --mUpdateDepth;
    }
    if (mNeedsCleanup) Cleanup();
}

void TweenManager::FlushPending() {
    if (mPending.empty()) return;
    for (std::shared_ptr<Tween>& tween : mPending) {
        // Skipped entries are released by the clear below. A tween that was put in a sequence
        // before its first update lives on there, as the sequence owns it.
        if (tween->IsKilled() || tween->IsNested()) continue;
        // The mode is read only now, so a SetUpdate chained after making the tween still picks the
        // right list.
        mRunning[IndexOf(tween->UpdateMode())].push_back(std::move(tween));
    }
    mPending.clear();
}

void TweenManager::Cleanup() {
    if (mUpdateDepth > 0) return;  // after the update in progress
    // Cleared before anything is released, so a request for cleanup raised by a destructor at the
    // end of this function is kept for later.
    mNeedsCleanup = false;
    TweenList freed;
    for (std::size_t clock = 0; clock < mRunning.size(); ++clock) {
        TweenList& list = mRunning[clock];
        std::size_t kept = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            std::shared_ptr<Tween>& tween = list[i];
            if (tween->IsKilled() || tween->IsNested()) {
                freed.push_back(std::move(tween));
            } else if (IndexOf(tween->UpdateMode()) != clock) {
                // A tween moved to a later clock's list is met again there and kept, as its mode
                // now fits. One moved to an earlier list lands behind entries already sorted and
                // stays.
                mRunning[IndexOf(tween->UpdateMode())].push_back(std::move(tween));
            } else {
                // Closes the gaps while keeping the order. With A, a killed B and C, A stays at 0,
                // C moves from 2 to 1, and kept ends at 2, the new size.
                if (kept != i) list[kept] = std::move(tween);
                ++kept;
            }
        }
        list.resize(kept);
    }
    // `freed` goes last: releasing callbacks may run destructors of what they captured.
}

void TweenManager::KillAll(bool complete) {
    // Works on a snapshot that includes pending tweens. Tweens made by callbacks during the loop
    // are not in it and live on.
    for (const std::shared_ptr<Tween>& tween : Collect([](const Tween&) { return true; }))
        Guard(*tween, [&] { tween->Kill(complete); });
    // Inside an update the killed tweens stay in their lists, because the loop in Update still
    // walks them.
    if (mUpdateDepth > 0) return;
    FlushPending();
    Cleanup();
}

// --- making tweens ---------------------------------------------------------------------------

double TweenManager::CheckedDuration(float seconds) {
    // Zero is a valid duration; -1, NaN and infinity are logged and become 0.
    if (std::isfinite(seconds) && seconds >= 0.0f) return seconds;
    DebugLog::Log("Tween duration " + std::to_string(seconds) + " is not a time in seconds; using 0");
    return 0.0;
}

TweenHandle TweenManager::Add(std::shared_ptr<Tween> tween) {
    if (!tween) return {};
    // Made before the move below, which leaves `tween` empty. The handle is weak, so mPending is
    // the owner from here on.
    TweenHandle handle{std::weak_ptr<Tween>(tween)};
    mPending.push_back(std::move(tween));
    return handle;
}

SequenceHandle TweenManager::Sequence() {
    // The class name is qualified because inside this member function plain Sequence means the
    // function itself.
    auto sequence = std::make_shared<platform::Sequence>(*this);
    std::weak_ptr<Tween> weak = sequence;
    // Add's own handle is dropped, as the caller needs a SequenceHandle; it is built from the weak
    // pointer taken before the move.
    Add(std::move(sequence));
    return SequenceHandle(std::move(weak));
}

TweenHandle TweenManager::To(WeakLife target, std::function<float()> getter,
                             std::function<void(float)> setter, float end, float duration) {
    return MakeProperty<float>(*this, std::move(target), std::move(getter), std::move(setter), end, duration);
}

TweenHandle TweenManager::To(WeakLife target, std::function<Vector2()> getter,
                             std::function<void(Vector2)> setter, const Vector2& end, float duration) {
    return MakeProperty<Vector2>(*this, std::move(target), std::move(getter), std::move(setter), end,
                                 duration);
}

TweenHandle TweenManager::To(WeakLife target, std::function<Vector3()> getter,
                             std::function<void(Vector3)> setter, const Vector3& end, float duration) {
    return MakeProperty<Vector3>(*this, std::move(target), std::move(getter), std::move(setter), end,
                                 duration);
}

TweenHandle TweenManager::To(WeakLife target, std::function<Color()> getter,
                             std::function<void(Color)> setter, const Color& end, float duration) {
    return MakeProperty<Color>(*this, std::move(target), std::move(getter), std::move(setter), end, duration);
}

TweenHandle TweenManager::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                             float duration) {
    // The caller names no life to watch, so whatever the getter and setter use must stay valid
    // until the tween is killed.
    return To(WeakLife{}, std::move(getter), std::move(setter), end, duration);
}

TweenHandle TweenManager::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                             const Vector2& end, float duration) {
    return To(WeakLife{}, std::move(getter), std::move(setter), end, duration);
}

TweenHandle TweenManager::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                             const Vector3& end, float duration) {
    return To(WeakLife{}, std::move(getter), std::move(setter), end, duration);
}

TweenHandle TweenManager::To(std::function<Color()> getter, std::function<void(Color)> setter,
                             const Color& end, float duration) {
    return To(WeakLife{}, std::move(getter), std::move(setter), end, duration);
}

TweenHandle TweenManager::To(WeakLife target, float* value, float end, float duration) {
    return MakePointed(*this, std::move(target), value, end, duration);
}

TweenHandle TweenManager::To(WeakLife target, Vector2* value, const Vector2& end, float duration) {
    return MakePointed(*this, std::move(target), value, end, duration);
}

TweenHandle TweenManager::To(WeakLife target, Vector3* value, const Vector3& end, float duration) {
    return MakePointed(*this, std::move(target), value, end, duration);
}

TweenHandle TweenManager::To(WeakLife target, Color* value, const Color& end, float duration) {
    return MakePointed(*this, std::move(target), value, end, duration);
}

// --- by id or by target ----------------------------------------------------------------------

template <typename Match>
std::vector<std::shared_ptr<Tween>> TweenManager::Collect(Match&& match) const {
    std::vector<std::shared_ptr<Tween>> found;
    auto consider = [&](const std::shared_ptr<Tween>& tween) {
        // Tweens inside a sequence are left out, so an id or target set on one does not match
        // here; only its outermost sequence can be found.
        if (!tween->IsKilled() && !tween->IsNested() && match(*tween)) found.push_back(tween);
    };
    for (const TweenList& list : mRunning)
        for (const auto& tween : list) consider(tween);
    // Pending tweens count too, so a tween can be killed or paused by id right after it is made.
    for (const auto& tween : mPending) consider(tween);
    return found;
}

// The snapshot holds shared pointers, so the operations may run callbacks that make or kill tweens
// without upsetting this loop. The result is the number of matches when the snapshot was taken,
// even if a callback has since killed some of them.
template <typename Match, typename Operation>
int TweenManager::ForEachMatching(Match&& match, Operation&& operation) {
    const auto found = Collect(match);
    for (const std::shared_ptr<Tween>& tween : found) Guard(*tween, [&] { operation(*tween); });
    if (mNeedsCleanup && mUpdateDepth == 0) Cleanup();
    return static_cast<int>(found.size());
}

int TweenManager::Kill(const TweenId& id, bool complete) {
    // An empty id compares unequal to everything, even another empty one, so it kills nothing and
    // answers 0.
    return ForEachMatching([&](const Tween& t) { return t.Id() == id; }, [&](Tween& t) { t.Kill(complete); });
}

int TweenManager::KillTarget(const WeakLife& target, bool complete) {
    return ForEachMatching([&](const Tween& t) { return t.IsTarget(target); },
                           [&](Tween& t) { t.Kill(complete); });
}

int TweenManager::Complete(const TweenId& id) {
    return ForEachMatching([&](const Tween& t) { return t.Id() == id; }, [](Tween& t) { t.Complete(false); });
}

int TweenManager::CompleteTarget(const WeakLife& target) {
    return ForEachMatching([&](const Tween& t) { return t.IsTarget(target); },
                           [](Tween& t) { t.Complete(false); });
}

int TweenManager::Pause(const TweenId& id) {
    return ForEachMatching([&](const Tween& t) { return t.Id() == id; }, [](Tween& t) { t.Pause(); });
}

int TweenManager::PauseTarget(const WeakLife& target) {
    return ForEachMatching([&](const Tween& t) { return t.IsTarget(target); }, [](Tween& t) { t.Pause(); });
}

int TweenManager::Play(const TweenId& id) {
    return ForEachMatching([&](const Tween& t) { return t.Id() == id; }, [](Tween& t) { t.Play(); });
}

int TweenManager::PlayTarget(const WeakLife& target) {
    return ForEachMatching([&](const Tween& t) { return t.IsTarget(target); }, [](Tween& t) { t.Play(); });
}

bool TweenManager::IsTweening(const TweenId& id) const {
    // Paused tweens and those still waiting out their delay also count.
    return !Collect([&](const Tween& t) { return t.Id() == id; }).empty();
}

bool TweenManager::IsTweeningTarget(const WeakLife& target) const {
    return !Collect([&](const Tween& t) { return t.IsTarget(target); }).empty();
}

std::size_t TweenManager::ActiveCount() const {
    // A sequence counts as one, whatever it holds.
    return Collect([](const Tween&) { return true; }).size();
}

void TweenManager::ReportFailure(Tween& tween, const char* what) {
    DebugLog::Log("Tween " + tween.Id().Describe() + " stopped: a callback failed (" + what +
                  "); it was killed without completing. Fix the callback or what it uses");
    // Quietly, because running OnKill or OnComplete here could throw again while the first failure
    // is being handled.
    tween.KillQuietly();
}

}  // namespace platform
