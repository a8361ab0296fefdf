#pragma once
// TweenHandle: how game code sets up and controls a tween it made.
//
//   TweenHandle pulse = TransformTween::Scale(label, 1.05f, 0.2f).SetLoops(-1, LoopType::Yoyo);
//   pulse.Kill();
//
// A handle refers to its tween weakly: it never keeps a tween alive, and once the tween is killed
// (by Kill, by finishing with auto-kill on, or because its target was destroyed) every call is
// ignored and the queries answer "not active". Copies refer to the same tween. An empty handle
// (default-made) behaves like one whose tween has ended.
//
// Options chain and are meant to be set right after making the tween, before it plays. A tween
// placed in a sequence belongs to the sequence: its controls and timing options then only log a
// line naming the fix. Everything runs on the main loop.
#include <functional>
#include <memory>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Lifetime.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenId.h"
#include "platform/tween/TweenTypes.h"

namespace platform {

class Tween;

class TweenHandle {
public:
    using Callback = std::function<void()>;

    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<Tween> tween) : mTween(std::move(tween)) {}

    // --- options
    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(float seconds);
    // loops: the number of plays, -1 for endless.
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    TweenHandle& SetId(TweenId id);
    // The tween ends quietly (no callback, target untouched) once the target's life has ended.
    TweenHandle& SetTarget(WeakLife target);
    TweenHandle& SetUpdate(TweenUpdateMode mode);
    // Rounds the applied values to whole numbers.
    TweenHandle& SetSnapping(bool snapping = true);
    // With auto-kill off a finished tween stays and can be restarted or played backwards.
    TweenHandle& SetAutoKill(bool autoKill);
    // The end value is an offset from the start value.
    TweenHandle& SetRelative(bool relative = true);
    // Jumps to the end value at once and plays back to the current value.
    TweenHandle& From();
    // Plays from the given value (applied at once) to the end value. The value's kind must match
    // the tween's (a float for MoveY or a float property, a Vector3 for Move, ...).
    TweenHandle& From(float value);
    TweenHandle& From(const Vector2& value);
    TweenHandle& From(const Vector3& value);
    TweenHandle& From(const Color& value);

    // --- callbacks (one of each kind; setting one again replaces it)
    TweenHandle& OnStart(Callback callback);         // first start, after the delay
    TweenHandle& OnUpdate(Callback callback);        // every move of the playhead
    TweenHandle& OnStepComplete(Callback callback);  // end of each loop
    TweenHandle& OnComplete(Callback callback);      // end of the last loop (never for endless loops)
    TweenHandle& OnKill(Callback callback);          // when killed, unless its target is gone
    TweenHandle& OnRewind(Callback callback);        // back at the start (Rewind, backwards play)

    // --- controls
    // Kill(true) completes the tween first (OnComplete runs); Kill() does not.
    void Kill(bool complete = false);
    void Pause();
    void Play();
    void PlayForward();
    void PlayBackwards();
    void TogglePause();
    void Restart(bool includeDelay = true);
    void Rewind();
    // Sends it to the end (OnComplete runs). withCallbacks also fires a sequence's inner callbacks.
    void Complete(bool withCallbacks = false);
    // Puts the playhead at `seconds` (loops included, delay skipped); paused unless andPlay.
    void Goto(float seconds, bool andPlay = false);

    // --- state
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    bool IsBackwards() const;
    bool IsInSequence() const;
    // Seconds played, without the delay (of this loop only when includeLoops is false).
    float Elapsed(bool includeLoops = true) const;
    // Seconds of one loop, or of all loops (infinity for endless loops).
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const;
    explicit operator bool() const { return IsActive(); }
    bool SameTween(const TweenHandle& other) const;
    // Lets go of the tween (the tween plays on).
    void Reset() { mTween.reset(); }

protected:
    // The live tween, or nullptr. With an `action`, a tween inside a sequence is refused: the
    // call logs "Cannot <action> a tween that plays inside a sequence..." and answers nullptr.
    std::shared_ptr<Tween> Live(const char* action = nullptr) const;
    friend class SequenceHandle;  // hands the tweens it places to the sequence
    std::weak_ptr<Tween> mTween;
};

}  // namespace platform
