#include "platform/time/FrameClock.h"

#include <thread>

namespace platform {

RealClock::RealClock() : mLast(std::chrono::steady_clock::now()) {}

double RealClock::NextFrame(int targetFrameRate) {
    using namespace std::chrono;
    if (targetFrameRate > 0) {
        const auto frame = duration_cast<steady_clock::duration>(duration<double>(1.0 / targetFrameRate));
        const auto due = mLast + frame;
        // Sleep to just short of the moment, then yield for the rest: a sleep can overshoot by a
        // little, and yielding costs a processor all the while, so it is kept to a sliver of the
        // frame (a quarter of a millisecond; a sleep on Linux wakes within about a tenth).
        const auto margin = microseconds(250);
        if (steady_clock::now() + margin < due) std::this_thread::sleep_until(due - margin);
        while (steady_clock::now() < due) std::this_thread::yield();
    }
    const auto now = steady_clock::now();
    const double delta = duration<double>(now - mLast).count();
    mLast = now;
    return delta;
}

}  // namespace platform
