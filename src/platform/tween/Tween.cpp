/*
 * Holds the playing state of one tween: its position in seconds across all loops, its delay, its
 * direction and its callbacks. Advance uses up the delay and then moves the position, while Goto,
 * Complete, Restart and Rewind jump it. They all go through MoveTo, which captures the start
 * values once, renders and fires the events. A callback may kill or move the tween in the middle
 * of this, so callers check the flags again after MoveTo returns. Killing only marks the tween and
 * asks the manager for a cleanup.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"
#include "platform/util/DebugLog.h"

namespace platform {

// Allocated by SetCallback when the first non-empty callback arrives, so a tween without callbacks
// carries just the null pointer that Fire and HasCallback test for.
struct Tween::Callbacks {
    Callback onStart, onUpdate, onStepComplete, onComplete, onKill, onRewind;

    Callback& For(TweenEvent event) {
        switch (event) {
            case TweenEvent::Start:
                return onStart;
            case TweenEvent::Update:
                return onUpdate;
            case TweenEvent::StepComplete:
                return onStepComplete;
            case TweenEvent::Complete:
                return onComplete;
            case TweenEvent::Kill:
                return onKill;
            case TweenEvent::Rewind:
                return onRewind;
        }
        return onUpdate;
    }
};

Tween::Tween(TweenManager& manager, bool isSequence) : mManager(&manager), mIsSequence(isSequence) {}

// Defaulted here and not in the class because destroying mCallbacks needs the complete Callbacks
// type, which is defined only above.
Tween::~Tween() = default;

// --- options ---------------------------------------------------------------------------------

void Tween::SetDelay(double seconds) {
    // Negative values and NaN both become 0.0, NaN because std::max returns its first argument
    // when the comparison fails. Once the tween has advanced, a new delay leaves the current run
    // alone and counts from the next Rewind, or Restart with its delay.
    mDelay = std::max(0.0, seconds);
    if (!mHasAdvanced) mDelayLeft = mDelay;
}

void Tween::SetLoops(int loops, LoopType type) {
    // Any negative count means endless, and 0 is raised to 1.
    mLoops = loops < 0 ? ENDLESS : std::max(1, loops);
    mLoopType = type;
}

void Tween::SetTarget(WeakLife target) {
    const WeakLife none;
    // An empty reference means "no target"; an expired one means the target is already gone.
    mHasTarget = target.owner_before(none) || none.owner_before(target);
    mTarget = std::move(target);
}

bool Tween::IsTarget(const WeakLife& target) const {
    // Neither side ordering before the other means both share one owner. This works without
    // locking, so an expired target still matches, while a tween without a target matches nothing,
    // not even an empty reference.
    return mHasTarget && !mTarget.owner_before(target) && !target.owner_before(mTarget);
}

void Tween::SetUpdateMode(TweenUpdateMode mode) {
    if (mode == mUpdateMode) return;
    mUpdateMode = mode;
    mManager->RequestCleanup();  // moves it to the list of its new clock
}

void Tween::SetCallback(TweenEvent event, Callback callback) {
    if (!mCallbacks) {
        if (!callback) return;
        mCallbacks = std::make_unique<Callbacks>();
    }
    mCallbacks->For(event) = std::move(callback);
}

bool Tween::HasCallback(TweenEvent event) const {
    return mCallbacks && static_cast<bool>(mCallbacks->For(event));
}

void Tween::Fire(TweenEvent event) {
    if (!mCallbacks) return;
    Callback& callback = mCallbacks->For(event);
    if (callback) callback();
}

// --- controls --------------------------------------------------------------------------------

void Tween::Kill(bool complete) {
    if (mKilled) return;
    // An endless tween has no end to jump to, so it is killed where it stands.
    if (complete && !mComplete && !IsEndless()) {
        Complete(false);
        // Complete kills an auto-kill tween itself; without this check OnKilled and the Kill event
        // would run twice.
        if (mKilled) return;
    }
    // Set before OnKilled and the callback, so a Kill made from inside either returns at once.
    mKilled = true;
    mPlaying = false;
    OnKilled();
    mManager->RequestCleanup();
    if (!TargetGone()) Fire(TweenEvent::Kill);
}

// The ending used when the target is gone: the same steps as Kill, but no Kill event.
void Tween::KillQuietly() {
    if (mKilled) return;
    mKilled = true;
    mPlaying = false;
    OnKilled();
    mManager->RequestCleanup();
}

void Tween::Play() {
    if (mKilled) return;
    // With nothing left in the current direction the tween stays paused: at 0 when backwards, at
    // the end when forwards.
    mPlaying = mBackwards ? mPosition > 0.0 : !mComplete;
}

void Tween::PlayForward() {
    if (mKilled) return;
    mBackwards = false;
    mPlaying = !mComplete;
}

void Tween::PlayBackwards() {
    if (mKilled) return;
    mBackwards = true;
    mPlaying = mPosition > 0.0;
}

void Tween::TogglePause() {
    if (IsPlaying())
        Pause();
    else
        Play();
}

void Tween::Restart(bool includeDelay) {
    if (mKilled) return;
    if (TargetGone()) return KillQuietly();
    // Scope None puts the start values back without firing Update. At position 0 there is nothing
    // to render, so only the generation changes.
    if (mStarted && mPosition > 0.0)
        MoveTo(0.0, CallbackScope::None);
    else
        ++mGeneration;  // stops a move in progress all the same
    if (mKilled) return;
    mComplete = false;
    mBackwards = false;
    mDelayLeft = includeDelay ? mDelay : 0.0;
    mPlaying = true;
    OnRewound();
}

void Tween::Rewind() {
    if (mKilled) return;
    if (TargetGone()) return KillQuietly();
    if (mStarted && mPosition > 0.0)
        MoveTo(0.0, CallbackScope::None);
    else
        ++mGeneration;
    if (mKilled) return;
    mComplete = false;
    mBackwards = false;
    mDelayLeft = mDelay;
    mPlaying = false;
    OnRewound();
    // Fired last, so a callback that calls Play is not overruled by the resets above.
    Fire(TweenEvent::Rewind);
}

void Tween::Complete(bool withCallbacks) {
    if (mKilled || IsEndless()) return;
    if (TargetGone()) return KillQuietly();
    mDelayLeft = 0.0;
    mHasAdvanced = true;
    // Even without `withCallbacks` the tween's own events fire, since MoveTo skips them only for
    // None; OwnOnly holds back the callbacks inside a sequence. A tween that is already complete
    // is not moved again but can still be auto-killed below.
    if (!mComplete) MoveTo(TotalDuration(), withCallbacks ? CallbackScope::All : CallbackScope::OwnOnly);
    if (mKilled || !mComplete) return;  // a callback took it elsewhere
    mBackwards = false;
    mPlaying = false;
    if (mAutoKill && !IsNested()) Kill(false);
}

void Tween::Goto(double position, bool andPlay) {
    if (mKilled) return;
    if (TargetGone()) return KillQuietly();
    // NaN, infinite and negative positions go to the start, and positions past the end stop there:
    // with 3 loops of 2 seconds, 9 becomes 6 and completes the tween.
    if (!std::isfinite(position) || position < 0.0) position = 0.0;
    if (!IsEndless()) position = std::min(position, TotalDuration());
    mDelayLeft = 0.0;
    mHasAdvanced = true;
    MoveTo(position, CallbackScope::OwnOnly);
    if (mKilled) return;
    mPlaying = andPlay;
    if (mComplete && !mBackwards) FinishForwards();
}

// --- state -----------------------------------------------------------------------------------

bool Tween::IsEndless() const {
    // A zero-length tween is not endless whatever its loop setting, so its total is 0 and it
    // completes on its first move instead of running forever.
    return mLoops == ENDLESS && mDuration > TIME_EPSILON;
}

double Tween::TotalDuration() const {
    if (IsEndless()) return std::numeric_limits<double>::infinity();
    if (mDuration <= TIME_EPSILON) return 0.0;
    return mDuration * std::max(1, mLoops);
}

double Tween::Elapsed(bool includeLoops) const {
    return includeLoops ? mPosition : Locate(mPosition).local;
}

int Tween::CompletedLoops() const {
    const double loops = CompletedLoopsAt(mPosition);
    return loops > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                   : static_cast<int>(loops);
}

// Splits a position into loop index and time within that loop. With 3 loops of 2 seconds, 5 gives
// {2, 1} and 4 gives {2, 0}, the start of the next loop. The very end, 6, stays {2, 2} and not {3,
// 0}, so a finished tween shows its end.
Tween::LoopPoint Tween::Locate(double position) const {
    const double d = mDuration;
    if (d <= TIME_EPSILON) return {0.0, 0.0};
    if (!IsEndless() && position >= TotalDuration() - TIME_EPSILON)
        return {static_cast<double>(mLoops - 1), d};
    const double loop = SnappedLoop(position, d);
    // When SnappedLoop rounds up, the position lies a hair before that loop's start; the clamp
    // turns the tiny negative time into 0.
    const double local = std::clamp(position - loop * d, 0.0, d);
    return {loop, local};
}

double Tween::SnappedLoop(double position, double loopDuration) {
    // A position a hair short of a loop end (the sum of many frame steps) is that loop's end.
    return std::max(0.0, std::floor((position + TIME_EPSILON) / loopDuration));
}

double Tween::CompletedLoopsAt(double position) const {
    // Unlike the index from Locate, this counts finished loops: 3 loops of 2 seconds give 2 at 5
    // and 3 at 6.
    if (!IsEndless() && position >= TotalDuration() - TIME_EPSILON) return mLoops < 1 ? 1.0 : mLoops;
    if (mDuration <= TIME_EPSILON) return 0.0;
    return SnappedLoop(position, mDuration);
}

// --- playing ---------------------------------------------------------------------------------

void Tween::Advance(double deltaTime) {
    if (mKilled || !mPlaying) return;
    if (TargetGone()) return KillQuietly();
    mHasAdvanced = true;
    if (mBackwards) {
        // Playing backwards ignores the delay and stops at 0, where the Rewind event fires.
        if (mPosition <= 0.0) return ArriveAtStart();
        MoveTo(std::max(0.0, mPosition - deltaTime), CallbackScope::All);
        if (!mKilled && mBackwards && mPosition <= 0.0) ArriveAtStart();
        return;
    }
    if (mDelayLeft > 0.0) {
        // With 0.02 seconds of delay left and a frame of 0.05, the tween still moves by 0.03 in
        // this frame.
        const double used = std::min(deltaTime, mDelayLeft);
        mDelayLeft -= used;
        deltaTime -= used;  // the rest of the frame goes to the tween itself
        if (mDelayLeft > TIME_EPSILON) return;
        mDelayLeft = 0.0;
    }
    double target = mPosition + deltaTime;
    // Snapping to the exact total makes the last render land on the end despite rounding or a long
    // frame.
    if (!IsEndless() && target >= TotalDuration() - TIME_EPSILON) target = TotalDuration();
    MoveTo(target, CallbackScope::All);
    if (!mKilled && !mBackwards && mComplete) FinishForwards();
}

void Tween::FinishForwards() {
    mPlaying = false;
    // A nested tween stays alive because its sequence may render it again, for example on the next
    // loop.
    if (mAutoKill && !IsNested()) Kill(false);
}

void Tween::ArriveAtStart() {
    mPlaying = false;
    Fire(TweenEvent::Rewind);
}

void Tween::MoveTo(double position, CallbackScope scope) {
    // Each move takes a new number. If a callback starts another move, the numbers differ and this
    // one stops at its next check, firing no events for a position that no longer holds.
    const unsigned generation = ++mGeneration;
    if (!mStarted) {
        mStarted = true;
        CaptureStart();
        if (Interrupted(generation)) return;
        if (scope != CallbackScope::None) {
            Fire(TweenEvent::Start);
            if (Interrupted(generation)) return;
        }
    }
    if (TargetGone()) return KillQuietly();  // a callback may have destroyed it at once
    const double from = mPosition;
    const bool wasComplete = mComplete;
    // Position and completion are updated before Render, so code called from there sees the new
    // state; `from` and `wasComplete` keep the old one.
    mPosition = position;
    mComplete = !IsEndless() && position >= TotalDuration() - TIME_EPSILON;
    Render(from, position, scope);
    if (Interrupted(generation) || scope == CallbackScope::None) return;
    Fire(TweenEvent::Update);
    if (Interrupted(generation)) return;
    // Only the step from incomplete to complete fires this, so a further move at the end does not
    // repeat it.
    if (mComplete && !wasComplete) Fire(TweenEvent::Complete);
}

void Tween::AttachTo(Sequence& parent) {
    mParent = &parent;
    // The tween's own delay is erased here, so a caller that wants it in the placement must read
    // it before attaching.
    mDelay = 0.0;
    mDelayLeft = 0.0;
    mPlaying = true;
    mBackwards = false;
    if (mLoops == ENDLESS) {
        DebugLog::Log("Tween " + mId.Describe() +
                      ": endless loops cannot play inside a sequence (it would never end); it loops once");
        mLoops = 1;
    }
    if (mUpdateMode != parent.UpdateMode())
        DebugLog::Log(
            "Tween " + mId.Describe() +
            ": a tween inside a sequence runs on the sequence's clock; call SetUpdate on the sequence");
    mManager->RequestCleanup();  // the sequence drives it from now on
}

}  // namespace platform
