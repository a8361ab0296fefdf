#pragma once
// The engine's clocks, advanced by the Engine once per frame.
//
//   real time   the wall (or virtual) clock, never scaled
//   game time   real time × time scale, with each frame's step clamped to MaximumDeltaTime so a
//               hitch does not jump the game forwards; time scale 0 pauses it
//   fixed time  advanced in steps of FixedDeltaTime (0.02 s) from an accumulator of game time,
//               so physics runs at a steady rate and stops while the game is paused
// During a fixed step DeltaTime() answers FixedDeltaTime() and GameTime() the fixed time.
// The Precise... forms give the same steps in double: tweens add them up frame after frame, and a
// float step (0.02f is 0.0199999996) would land loop ends a frame late.
#include <cstdint>

namespace platform {

class Time {
public:
    static constexpr double FIXED_STEP = 0.02;
    static constexpr float DEFAULT_FIXED_DELTA_TIME = static_cast<float>(FIXED_STEP);
    static constexpr float DEFAULT_MAXIMUM_DELTA_TIME = 1.0f / 3.0f;
    static constexpr int DEFAULT_TARGET_FRAME_RATE = 60;

    float DeltaTime() const { return mInFixedStep ? mFixedDeltaTime : mDeltaTime; }
    float UnscaledDeltaTime() const { return mUnscaledDeltaTime; }
    float FixedDeltaTime() const { return mFixedDeltaTime; }
    double PreciseDeltaTime() const { return mInFixedStep ? FIXED_STEP : mPreciseDeltaTime; }
    double PreciseUnscaledDeltaTime() const { return mPreciseUnscaledDeltaTime; }
    double PreciseFixedDeltaTime() const { return FIXED_STEP; }
    double GameTime() const { return mInFixedStep ? mFixedTime : mGameTime; }
    double RealTime() const { return mRealTime; }
    double FixedTime() const { return mFixedTime; }
    std::int64_t FrameCount() const { return mFrameCount; }
    bool InFixedStep() const { return mInFixedStep; }

    float TimeScale() const { return mTimeScale; }
    // Negative or non-finite scales are refused (kept at the old value).
    void SetTimeScale(float scale);

    int TargetFrameRate() const { return mTargetFrameRate; }
    void SetTargetFrameRate(int fps) { mTargetFrameRate = fps > 0 ? fps : DEFAULT_TARGET_FRAME_RATE; }
    float MaximumDeltaTime() const { return mMaximumDeltaTime; }
    void SetMaximumDeltaTime(float seconds) { mMaximumDeltaTime = seconds > 0 ? seconds : mMaximumDeltaTime; }

private:
    friend class Engine;
    // Starts a frame that took realDelta seconds; returns the game time to feed the fixed steps.
    double BeginFrame(double realDelta);
    void BeginFixedStep() { mInFixedStep = true; }
    void EndFixedStep() {
        mFixedTime += FIXED_STEP;
        mInFixedStep = false;
    }

    float mDeltaTime = 0.0f;
    float mUnscaledDeltaTime = 0.0f;
    double mPreciseDeltaTime = 0.0;
    double mPreciseUnscaledDeltaTime = 0.0;
    float mFixedDeltaTime = DEFAULT_FIXED_DELTA_TIME;
    float mMaximumDeltaTime = DEFAULT_MAXIMUM_DELTA_TIME;
    float mTimeScale = 1.0f;
    double mGameTime = 0.0;
    double mRealTime = 0.0;
    double mFixedTime = 0.0;
    std::int64_t mFrameCount = 0;
    int mTargetFrameRate = DEFAULT_TARGET_FRAME_RATE;
    bool mInFixedStep = false;
};

}  // namespace platform
