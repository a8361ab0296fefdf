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

class RealClock final : public FrameClock {
public:
    RealClock();
    double NextFrame(int targetFrameRate) override;

private:
    std::chrono::steady_clock::time_point mLast;
};

}  // namespace platform
