/*
 * Advances the clocks by one frame and guards the values that feed them. A 0.5 s frame at scale 1
 * adds 0.5 to real time but, by default, only a third of a second to game time.
 */
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>

#include "platform/util/DebugLog.h"

namespace platform {

void Time::SetTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0.0f) {
        DebugLog::Log("Time scale " + std::to_string(scale) + " refused; keeping " + std::to_string(mTimeScale));
        return;
    }
    mTimeScale = scale;
}

double Time::BeginFrame(double realDelta) {
    // A bad duration becomes a zero-length frame that is still counted.
    if (!std::isfinite(realDelta) || realDelta < 0.0) realDelta = 0.0;
    ++mFrameCount;
    mRealTime += realDelta;
    mPreciseUnscaledDeltaTime = realDelta;
    mUnscaledDeltaTime = static_cast<float>(realDelta);
    // Accumulated in double so long runs do not drift from the sum of their frames.
    const double scaled = std::min(realDelta, static_cast<double>(mMaximumDeltaTime)) * mTimeScale;
    // Clamping comes before scaling, so at scale 2 a step can reach twice the maximum.
    mPreciseDeltaTime = scaled;
    mDeltaTime = static_cast<float>(scaled);
    mGameTime += scaled;
    return scaled;
}

}  // namespace platform
