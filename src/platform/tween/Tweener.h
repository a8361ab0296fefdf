#pragma once
// Tweener: a tween of one value along an ease; the base of every value and transform tween.
//
// The ease is the manager's default ease (OutQuad unless changed) until SetEase. A Yoyo loop
// plays odd loops backwards along the same eased curve; Incremental loops hand the loop index to
// Apply so the value keeps growing by the change each loop.
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace platform {

class Tweener : public Tween {
public:
    Tweener(TweenManager& manager, double duration);

    void SetEase(Ease ease) { mEase = ease; }
    Ease GetEase() const { return mEase; }
    // Rounds the applied value to whole numbers.
    void SetSnapping(bool snapping) { mSnapping = snapping; }
    bool Snapping() const { return mSnapping; }
    // The end value is an offset from the start value instead of an absolute value.
    void SetRelative(bool relative) { mRelative = relative; }
    bool Relative() const { return mRelative; }

protected:
    // Applies the value at eased progress `progress` (0 = start, 1 = end, may overshoot) of loop
    // `loop` (0-based; always 0 unless the loops are Incremental).
    virtual void Apply(float progress, double loop) = 0;
    void Render(double from, double to, CallbackScope scope) override;

private:
    // A huge frame over a tiny looping tween must not spin: report this many loop ends at most.
    static constexpr int MAX_STEP_CALLBACKS_PER_MOVE = 100;

    double mLoopsDone = 0.0;  // loops finished at the last render, to count the ones crossed
    // The part of a loop past which the playhead is at the loop's end: within TIME_EPSILON of
    // it, where the rounding of many frame steps leaves it. Worked out once: Render is hot.
    double mLoopEndFraction = 1.0;
    Ease mEase;
    bool mSnapping = false;
    bool mRelative = false;
};

}  // namespace platform
