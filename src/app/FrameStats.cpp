/*
 * Measures how long the program takes to reach its first frame and what later frames cost in
 * wall-clock and processor time. FrameDone, meant to run once as each frame ends, keeps only
 * counts and end points, from which the means are worked out on request. Two spans share the
 * latest end point: one starts at the first frame's end, the other at the first frame to end at
 * least SETTLE_SECONDS after that.
 */
#include "app/FrameStats.h"

#include <ostream>

namespace app {

namespace {

// Taken while the program's libraries are set up, before main.
const std::chrono::steady_clock::time_point PROGRAM_START = std::chrono::steady_clock::now();

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// The mean over `frames` frames (the first of them only marks the start) between two moments.
double PerFrameMilliseconds(double seconds, long long frames) {
    // Three frame ends at 0, 10 and 20 ms enclose two intervals: 0.020 s * 1000 / 2 = 10 ms.
    return frames < 2 ? 0.0 : seconds * 1000.0 / static_cast<double>(frames - 1);
}

double ClockSeconds(std::clock_t ticks) {
    return static_cast<double>(ticks) / static_cast<double>(CLOCKS_PER_SEC);
}

}  // namespace

std::chrono::steady_clock::time_point FrameStats::ProgramStart() {
    return PROGRAM_START;
}

FrameStats::FrameStats() = default;

void FrameStats::FrameDone() {
    // std::clock is the processor time of the whole process, all threads.
    FrameDone(Clock::now(), std::clock());
}

void FrameStats::FrameDone(Clock::time_point now, std::clock_t cpu) {
    if (++mFrames == 1) {
        mFirstFrameEnd = now;
        mCpuAtFirstFrameEnd = cpu;
    }
    mLastFrameEnd = now;
    mCpuAtLastFrameEnd = cpu;
    // Once non-zero, the count keeps the settled start fixed; the frame that opens the span counts
    // as 1.
    if (mSettledFrames > 0) {
        ++mSettledFrames;
    } else if (Seconds(now - mFirstFrameEnd) >= SETTLE_SECONDS) {
        mSettledFrames = 1;
        mSettledStart = now;
        mCpuAtSettledStart = cpu;
    }
}

double FrameStats::SecondsToFirstFrame() const {
    return mFrames > 0 ? Seconds(mFirstFrameEnd - PROGRAM_START) : 0.0;
}

double FrameStats::MeanFrameMilliseconds() const {
    if (mFrames < 2) return 0.0;
    return Seconds(mLastFrameEnd - mFirstFrameEnd) * 1000.0 / static_cast<double>(mFrames - 1);
}

// Can exceed the mean frame time when several threads are busy at once.
double FrameStats::CpuMillisecondsPerFrame() const {
    if (mFrames < 2) return 0.0;
    const double cpuSeconds =
        static_cast<double>(mCpuAtLastFrameEnd - mCpuAtFirstFrameEnd) / static_cast<double>(CLOCKS_PER_SEC);
    return cpuSeconds * 1000.0 / static_cast<double>(mFrames - 1);
}

double FrameStats::SettledMeanFrameMilliseconds() const {
    // Below two settled frames the helper returns 0, whatever the subtraction gives.
    return PerFrameMilliseconds(Seconds(mLastFrameEnd - mSettledStart), mSettledFrames);
}

double FrameStats::SettledCpuMillisecondsPerFrame() const {
    return PerFrameMilliseconds(ClockSeconds(mCpuAtLastFrameEnd - mCpuAtSettledStart), mSettledFrames);
}

void FrameStats::Print(std::ostream& out) const {
    // Fixed notation and precision stay set on a stream, so the caller's values are put back at
    // the end.
    const auto flags = out.flags();
    const auto precision = out.precision();
    out.setf(std::ios::fixed);
    out.precision(3);
    out << "dollclub: stats: " << mFrames << " frames, first frame " << SecondsToFirstFrame()
        << " s after start, mean frame " << MeanFrameMilliseconds() << " ms, processor "
        << CpuMillisecondsPerFrame() << " ms a frame\n";
    // A single settled frame has no interval to average.
    if (mSettledFrames >= 2)
        out << "dollclub: stats: settled: " << mSettledFrames << " frames from "
            << Seconds(mSettledStart - mFirstFrameEnd) << " s after the first, mean frame "
            << SettledMeanFrameMilliseconds() << " ms, processor " << SettledCpuMillisecondsPerFrame()
            << " ms a frame\n";
    out.flags(flags);
    out.precision(precision);
}

}  // namespace app
