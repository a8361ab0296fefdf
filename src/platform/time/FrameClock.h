#pragma once
// Where a frame's duration comes from.
//
// VirtualClock: every frame lasts exactly FrameTime seconds and nothing sleeps, so tests and
// headless runs are fast and repeat exactly. RealClock: measures the wall clock and sleeps to
// hold the target frame rate.
#include <chrono>

namespace platform {

class FrameClock {
public:
    virtual ~FrameClock() = default;
    // Waits as the clock requires and returns the seconds since the previous frame.
    virtual double NextFrame(int targetFrameRate) = 0;
    // The coming frames last `seconds` (a script's "frame DT"), where the clock takes lengths from
    // outside: the virtual clock, and any clock that wraps one. A real clock ignores it.
    virtual void SetFrameTime(double seconds) { (void)seconds; }
};

class VirtualClock final : public FrameClock {
public:
    explicit VirtualClock(double frameTime = 1.0 / 60.0) : mFrameTime(frameTime) {}
    double NextFrame(int) override { return mFrameTime; }
    double FrameTime() const { return mFrameTime; }
    void SetFrameTime(double seconds) override { mFrameTime = seconds; }

private:
    double mFrameTime;
};

// Frames are paced on a steady beat: each frame is due one frame after the previous one was due,
// not when it ended, so a frame that runs a few milliseconds late is made up by the next one and
// the rate holds at the target while the work fits on average. A frame that misses its moment by
// more than a whole frame (a stall, a suspended window) starts the beat afresh from now, so no
// burst of short frames follows it. The seconds returned are always the wall time since the previous frame.
class RealClock final : public FrameClock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    // Where the clock reads the time and how it waits: the steady clock by default, a test's
    // simulated time otherwise (it must outlive the clock).
    class Source {
    public:
        virtual ~Source() = default;
        virtual TimePoint Now() = 0;
        // Returns at `moment` or as soon after it as it can.
        virtual void WaitUntil(TimePoint moment) = 0;
    };
    // The steady clock, waiting by sleep.
    static Source& SteadySource();

    RealClock();
    explicit RealClock(Source& source);
    double NextFrame(int targetFrameRate) override;

private:
    Source& mSource;
    TimePoint mLast;
    TimePoint mDue;
};

}  // namespace platform
