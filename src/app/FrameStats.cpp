/*
 * Measures a run from clock readings taken at frame ends. FrameDone keeps the wall and processor
 * clocks at the first and the latest frame end; the getters work out their figures from those two
 * marks and the frame count when asked, so no history of single frames is stored.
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

}  // namespace

std::chrono::steady_clock::time_point FrameStats::ProgramStart() {
    return PROGRAM_START;
}

FrameStats::FrameStats() = default;

void FrameStats::FrameDone() {
    const auto now = Clock::now();
    // std::clock is the processor time of the whole process, all threads.
    const std::clock_t cpu = std::clock();
    // The first call sets both marks to the same reading, so the differences start from zero.
    if (++mFrames == 1) {
        mFirstFrameEnd = now;
        mCpuAtFirstFrameEnd = cpu;
    }
    mLastFrameEnd = now;
    mCpuAtLastFrameEnd = cpu;
}

double FrameStats::SecondsToFirstFrame() const {
    return mFrames > 0 ? Seconds(mFirstFrameEnd - PROGRAM_START) : 0.0;
}

double FrameStats::MeanFrameMilliseconds() const {
    if (mFrames < 2) return 0.0;
    // N frame ends span N - 1 intervals: 101 frames whose ends lie 2 s apart give 2 × 1000 / 100 =
    // 20 ms.
    return Seconds(mLastFrameEnd - mFirstFrameEnd) * 1000.0 / static_cast<double>(mFrames - 1);
}

// Can exceed the mean frame time when several threads are busy at once.
double FrameStats::CpuMillisecondsPerFrame() const {
    if (mFrames < 2) return 0.0;
    const double cpuSeconds =
        static_cast<double>(mCpuAtLastFrameEnd - mCpuAtFirstFrameEnd) / static_cast<double>(CLOCKS_PER_SEC);
    return cpuSeconds * 1000.0 / static_cast<double>(mFrames - 1);
}

void FrameStats::Print(std::ostream& out) const {
    const auto flags = out.flags();
    const auto precision = out.precision();
    out.setf(std::ios::fixed);
    out.precision(3);
    out << "dollclub: stats: " << mFrames << " frames, first frame " << SecondsToFirstFrame()
        << " s after start, mean frame " << MeanFrameMilliseconds() << " ms, processor "
        << CpuMillisecondsPerFrame() << " ms a frame\n";
    out.flags(flags);
    out.precision(precision);
}

}  // namespace app
