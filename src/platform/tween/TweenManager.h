#pragma once
// TweenManager: makes, owns and advances every tween and sequence of one engine.
//
// Owned by the Engine (Engine::Tweens()). Each frame the engine calls Update once per fixed step
// with TweenUpdateMode::Fixed and the fixed step, then Update(Normal, game delta) and
// Update(RealTime, unscaled delta) after the routines; KillAll at shutdown.
//
// Making tweens: To(...) below for any value through a getter and setter (or a pointer to the
// value), Sequence() for a timeline, and the TransformTween shortcuts for transforms. Each
// returns a handle; the manager keeps the tween until it is killed (by the handle, by an id or
// target, by finishing with auto-kill on, or when its target is gone).
//
// Timing: a tween made during an Update is first advanced by the next Update of its clock (for
// Normal tweens made in a callback: the next frame), never by the update that made it. Within an
// update tweens advance in the order they were made, so of two tweens on one value the newer
// wins. Update does not allocate once the lists have grown to the number of running tweens.
//
// Ids and targets: the filtered calls (Kill, Complete, Pause, Play by id or target) act on
// top-level tweens and sequences; tweens inside a sequence follow their sequence.
// Main loop only.
#include <array>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Lifetime.h"
#include "platform/tween/Ease.h"
#include "platform/tween/SequenceHandle.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenId.h"
#include "platform/tween/TweenTypes.h"

namespace platform {

class TweenManager {
public:
    TweenManager() = default;
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // --- the frame
    // Advances every running tween of `mode` by `deltaTime` seconds (nothing moves when it is 0).
    // In double: frame steps add up over loops of many frames (see Time).
    void Update(TweenUpdateMode mode, double deltaTime);
    // Kills every tween and sequence; with `complete` they are completed first.
    void KillAll(bool complete = false);

    // --- defaults
    // The ease of tweens made from now on that are given none (OutQuad to begin with).
    void SetDefaultEase(Ease ease) { mDefaultEase = ease; }
    Ease DefaultEase() const { return mDefaultEase; }

    // --- making tweens: from the value the getter returns when the tween starts, to `end`.
    // The forms with a target end quietly once the target is gone (pass component.Watch()).
    TweenHandle To(WeakLife target, std::function<float()> getter, std::function<void(float)> setter,
                   float end, float duration);
    TweenHandle To(WeakLife target, std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                   const Vector2& end, float duration);
    TweenHandle To(WeakLife target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                   const Vector3& end, float duration);
    TweenHandle To(WeakLife target, std::function<Color()> getter, std::function<void(Color)> setter,
                   const Color& end, float duration);
    TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float end,
                   float duration);
    TweenHandle To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, const Vector2& end,
                   float duration);
    TweenHandle To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, const Vector3& end,
                   float duration);
    TweenHandle To(std::function<Color()> getter, std::function<void(Color)> setter, const Color& end,
                   float duration);
    // A value the target owns (a field of a component, say): `value` must live as long as the target.
    TweenHandle To(WeakLife target, float* value, float end, float duration);
    TweenHandle To(WeakLife target, Vector2* value, const Vector2& end, float duration);
    TweenHandle To(WeakLife target, Vector3* value, const Vector3& end, float duration);
    TweenHandle To(WeakLife target, Color* value, const Color& end, float duration);
    // An empty sequence, ready to be built.
    SequenceHandle Sequence();

    // Registers a tween made by a shortcut (TransformTween): it plays from the next Update of its
    // clock. Returns its handle.
    TweenHandle Add(std::shared_ptr<Tween> tween);
    // A duration checked for bad input (negative or not a number: logged, 0 used).
    static double CheckedDuration(float seconds);

    // --- by id or by target; each returns how many tweens it touched
    int Kill(const TweenId& id, bool complete = false);
    int KillTarget(const WeakLife& target, bool complete = false);
    int Complete(const TweenId& id);
    int CompleteTarget(const WeakLife& target);
    int Pause(const TweenId& id);
    int PauseTarget(const WeakLife& target);
    int Play(const TweenId& id);
    int PlayTarget(const WeakLife& target);
    bool IsTweening(const TweenId& id) const;
    bool IsTweeningTarget(const WeakLife& target) const;
    // Top-level tweens and sequences not yet killed.
    std::size_t ActiveCount() const;

    // Runs an operation that may call game code. If it throws, the failure is logged and the
    // tween is killed quietly: one broken callback never takes the frame down.
    template <typename Operation>
    static void Guard(Tween& tween, Operation&& operation) {
        try {
            operation();
        } catch (const std::exception& error) {
            ReportFailure(tween, error.what());
        } catch (...) {
            ReportFailure(tween, "an unknown error");
        }
    }

    // Called by tweens: a tween was killed, joined a sequence or changed its clock.
    void RequestCleanup() { mNeedsCleanup = true; }

private:
    using TweenList = std::vector<std::shared_ptr<Tween>>;
    static void ReportFailure(Tween& tween, const char* what);
    static std::size_t IndexOf(TweenUpdateMode mode) { return static_cast<std::size_t>(mode); }
    void FlushPending();
    void Cleanup();
    // The live top-level tweens matching `match`, collected first so callbacks may add or kill.
    template <typename Match>
    std::vector<std::shared_ptr<Tween>> Collect(Match&& match) const;
    template <typename Match, typename Operation>
    int ForEachMatching(Match&& match, Operation&& operation);

    std::array<TweenList, 3> mRunning;  // by clock, in the order the tweens were made
    TweenList mPending;                 // made since the last update; joins mRunning at the next
    Ease mDefaultEase = Ease::OutQuad;
    int mUpdateDepth = 0;
    bool mNeedsCleanup = false;
};

}  // namespace platform
