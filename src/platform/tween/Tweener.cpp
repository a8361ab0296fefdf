#include "platform/tween/Tweener.h"

#include <algorithm>
#include <cstdint>

#include "platform/tween/TweenManager.h"

namespace platform {

Tweener::Tweener(TweenManager& manager, double duration)
    : Tween(manager, false), mEase(manager.DefaultEase()) {
    SetLoopDuration(duration);
    if (LoopDuration() > TIME_EPSILON) mLoopEndFraction = 1.0 - TIME_EPSILON / LoopDuration();
}

void Tweener::Render(double from, double to, CallbackScope scope) {
    // Runs for every tween every frame: one division, no library calls.
    const unsigned generation = Generation();
    const double duration = LoopDuration();
    double loopsDone = 0.0;
    if (duration <= TIME_EPSILON) {
        Apply(1.0f, 0.0);
    } else {
        std::int64_t loop;
        float t;
        if (IsComplete()) {
            loop = Loops() - 1;
            t = GetLoopType() == LoopType::Yoyo && (loop & 1) != 0 ? 0.0f
                                                                   : 1.0f;  // a yoyo ends where it began
            loopsDone = Loops();
        } else {
            const double loops = to / duration;
            loop = static_cast<std::int64_t>(loops);  // to >= 0, so this is the floor
            double fraction = loops - static_cast<double>(loop);
            if (fraction >= mLoopEndFraction) {  // a hair short of a loop end: the next loop
                ++loop;
                fraction = 0.0;
            }
            t = static_cast<float>(std::clamp(fraction, 0.0, 1.0));
            if (GetLoopType() == LoopType::Yoyo && (loop & 1) != 0) t = 1.0f - t;  // runs odd loops backwards
            loopsDone = static_cast<double>(loop);
        }
        const double incremental = GetLoopType() == LoopType::Incremental ? static_cast<double>(loop) : 0.0;
        Apply(EaseCurves::Evaluate(mEase, t), incremental);
    }
    const double loopEnds = loopsDone - mLoopsDone;
    mLoopsDone = loopsDone;
    if (Interrupted(generation) || scope == CallbackScope::None || to <= from) return;
    for (int i = 0; i < loopEnds && i < MAX_STEP_CALLBACKS_PER_MOVE; ++i) {
        Fire(TweenEvent::StepComplete);
        if (Interrupted(generation)) return;
    }
}

}  // namespace platform
