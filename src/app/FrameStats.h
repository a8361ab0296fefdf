#pragma once
// What a run's frames cost, for --stats: the wall time from the program's start to the end of
// its first frame, the mean frame time and the processor time per frame (the whole process, every
// thread counted: the driver's drawing threads too).
//
// The figures per frame leave the first frame out (it builds shaders, fonts and the first scene,
// which the start-up figure covers) and count from its end. Time spent suspended (a minimised
// window) counts towards the mean frame time, as the player waits through it, but costs next to
// no processor time.
//
// The same figures over the settled frames, those ending SETTLE_SECONDS or more after the first
// frame, leave the loading screen and the first scene's loading out: the pace of play itself.
//
// One per run, on the frame thread; FrameDone after every frame.
#include <chrono>
#include <ctime>
#include <iosfwd>

namespace app {

class FrameStats {
public:
    FrameStats();

    static constexpr double SETTLE_SECONDS = 1.0;

    void FrameDone();
    // The same at a given moment and processor time (what FrameDone reads from the clocks).
    void FrameDone(std::chrono::steady_clock::time_point now, std::clock_t cpu);
    long long Frames() const { return mFrames; }
    // Seconds from the program's start (as near to it as this library is loaded) to the end of
    // the first frame; 0 before it.
    double SecondsToFirstFrame() const;
    // Over the frames after the first; 0 with fewer than two frames.
    double MeanFrameMilliseconds() const;
    double CpuMillisecondsPerFrame() const;
    // Over the settled frames after the first of them; 0 with fewer than two.
    long long SettledFrames() const { return mSettledFrames; }
    double SettledMeanFrameMilliseconds() const;
    double SettledCpuMillisecondsPerFrame() const;

    // One line: "dollclub: stats: N frames, first frame X s after start, mean frame Y ms,
    // processor Z ms a frame"; then, when at least two frames settled, a second line:
    // "dollclub: stats: settled: N frames from S s after the first, mean frame Y ms, processor Z ms
    // a frame".
    void Print(std::ostream& out) const;

    // The moment the program was loaded (set before main runs).
    static std::chrono::steady_clock::time_point ProgramStart();

private:
    using Clock = std::chrono::steady_clock;
    long long mFrames = 0;
    Clock::time_point mFirstFrameEnd;
    Clock::time_point mLastFrameEnd;
    std::clock_t mCpuAtFirstFrameEnd = 0;
    std::clock_t mCpuAtLastFrameEnd = 0;
    long long mSettledFrames = 0;
    Clock::time_point mSettledStart;
    std::clock_t mCpuAtSettledStart = 0;
};

}  // namespace app
