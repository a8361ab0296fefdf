#pragma once
// Tween: the playhead and the rules shared by single-value tweens (Tweener) and sequences.
//
// Ownership: the TweenManager owns every top-level tween; a Sequence owns the tweens placed in
// it. Game code never keeps a Tween itself: it keeps a TweenHandle, which refers to it weakly and
// goes inert once the tween is killed.
//
// Time: a tween first waits out its delay, then its playhead moves over the whole timeline of
// its loops (0 .. loop duration × loops; endless with loops -1). Time a loop does not use carries
// into the next one, so a frame that crosses a loop boundary lands at the right place after it.
// Start values are read on the first move after the delay, not when the tween is made.
//
// Re-entrancy: a callback may kill, restart, reposition or pause the tween that called it (or
// the sequence holding it): the move in progress stops at once and the new state stands.
// Callbacks must not replace themselves while they run.
// Exceptions thrown by callbacks (or by getters and setters) leave this class; the manager and
// the handles catch them, log them and kill the tween quietly.
//
// Targets: a tween may watch a target's life. Once the target is gone the tween is killed
// quietly (no callback runs, the target is not touched).
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/scene/Lifetime.h"
#include "platform/tween/TweenId.h"
#include "platform/tween/TweenTypes.h"

namespace platform {

class TweenManager;
class Sequence;

// Which callbacks a move may fire: all of them while playing; only the tween's own (not those of
// the tweens and callbacks inside a sequence) for jumps such as Goto and Complete; none while a
// sequence silently resets its children between loops.
enum class CallbackScope { All, OwnOnly, None };

enum class TweenEvent { Start, Update, StepComplete, Complete, Kill, Rewind };

class Tween {
public:
    using Callback = std::function<void()>;
    // Positions within this of an end count as at the end (float frame times add up unevenly).
    static constexpr double TIME_EPSILON = 1e-6;
    static constexpr int ENDLESS = -1;

    Tween(TweenManager& manager, bool isSequence);
    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // --- options
    void SetDelay(double seconds);
    void SetLoops(int loops, LoopType type);
    void SetId(TweenId id) { mId = std::move(id); }
    void SetTarget(WeakLife target);
    void SetUpdateMode(TweenUpdateMode mode);
    void SetAutoKill(bool autoKill) { mAutoKill = autoKill; }
    void SetCallback(TweenEvent event, Callback callback);

    const TweenId& Id() const { return mId; }
    bool HasTarget() const { return mHasTarget; }
    bool IsTarget(const WeakLife& target) const;
    TweenUpdateMode UpdateMode() const { return mUpdateMode; }
    TweenManager& Manager() const { return *mManager; }
    bool IsSequence() const { return mIsSequence; }
    LoopType GetLoopType() const { return mLoopType; }
    int Loops() const { return mLoops; }
    double Delay() const { return mDelay; }

    // --- controls (top-level tweens; a sequence drives the tweens inside it)
    void Kill(bool complete);
    // Ends the tween without running any callback (its target is gone, or a callback failed).
    void KillQuietly();
    void Pause() { mPlaying = false; }
    void Play();
    void PlayForward();
    void PlayBackwards();
    void TogglePause();
    void Restart(bool includeDelay);
    void Rewind();
    void Complete(bool withCallbacks);
    void Goto(double position, bool andPlay);

    // --- state
    bool IsKilled() const { return mKilled; }
    bool IsPlaying() const { return mPlaying && !mKilled; }
    bool IsComplete() const { return mComplete; }
    bool IsBackwards() const { return mBackwards; }
    bool IsNested() const { return mParent != nullptr; }
    Sequence* Parent() const { return mParent; }
    // True once the tween has been advanced or positioned (a sequence can no longer be built).
    bool HasAdvanced() const { return mHasAdvanced; }
    bool HasStarted() const { return mStarted; }
    bool TargetGone() const { return mHasTarget && mTarget.expired(); }
    double Position() const { return mPosition; }
    double Elapsed(bool includeLoops) const;
    double LoopDuration() const { return mDuration; }
    // Length of all loops; infinity for endless loops.
    double TotalDuration() const;
    bool IsEndless() const;
    int CompletedLoops() const;

    // --- driven by the manager
    // One update of `deltaTime` seconds of this tween's clock: delay first, then the playhead.
    void Advance(double deltaTime);

    // --- driven by a parent sequence (and by the controls above)
    // Puts the playhead at `position` of the full timeline and applies what lies there.
    void MoveTo(double position, CallbackScope scope);
    // Called by the sequence that takes this tween: its delay becomes part of the sequence's
    // timeline and endless loops are cut to one (a sequence must end).
    void AttachTo(Sequence& parent);

protected:
    // Reads the start values (tweeners); a sequence's children read their own when reached.
    virtual void CaptureStart() = 0;
    // Applies the timeline between the old and the new playhead (both on the full timeline).
    virtual void Render(double from, double to, CallbackScope scope) = 0;
    // A sequence kills what it holds.
    virtual void OnKilled() {}
    // The playhead was put back to the start by Restart or Rewind.
    virtual void OnRewound() {}

    void SetLoopDuration(double seconds) { mDuration = seconds > 0.0 ? seconds : 0.0; }
    struct LoopPoint {
        double loop;   // index of the loop the position lies in
        double local;  // seconds into that loop
    };
    // Loops are counted with TIME_EPSILON of slack: a playhead that lands just short of a loop end
    // through the rounding of many frame steps is at the start of the next loop.
    LoopPoint Locate(double position) const;
    static double SnappedLoop(double position, double loopDuration);
    // Loops finished at `position` (all of them at the end of a finite timeline).
    double CompletedLoopsAt(double position) const;
    unsigned Generation() const { return mGeneration; }
    // A callback killed or moved this tween since `generation` was read.
    bool Interrupted(unsigned generation) const { return mKilled || generation != mGeneration; }
    void Fire(TweenEvent event);
    bool HasCallback(TweenEvent event) const;

private:
    friend class TweenManager;
    void FinishForwards();
    void ArriveAtStart();

    // Hot fields first: these are read every update.
    TweenManager* mManager;
    double mPosition = 0.0;  // on the full timeline (loops included, delay excluded)
    double mDuration = 0.0;  // one loop
    double mDelayLeft = 0.0;
    int mLoops = 1;
    unsigned mGeneration = 0;
    LoopType mLoopType = LoopType::Restart;
    TweenUpdateMode mUpdateMode = TweenUpdateMode::Normal;
    bool mPlaying = true;
    bool mBackwards = false;
    bool mStarted = false;
    bool mComplete = false;
    bool mKilled = false;
    bool mAutoKill = true;
    bool mHasAdvanced = false;
    bool mHasTarget = false;
    bool mIsSequence;
    WeakLife mTarget;

    // Cold fields.
    Sequence* mParent = nullptr;
    double mDelay = 0.0;
    TweenId mId;
    struct Callbacks;
    std::unique_ptr<Callbacks> mCallbacks;  // made when the first callback is set
};

}  // namespace platform
