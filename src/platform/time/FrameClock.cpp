#include "platform/time/FrameClock.h"

#include <thread>

namespace platform {

RealClock::RealClock() : mLast(std::chrono::steady_clock::now()) {}

double RealClock::NextFrame(int targetFrameRate) {
    using namespace std::chrono;
    if (targetFrameRate > 0) {
        const auto frame = duration_cast<steady_clock::duration>(duration<double>(1.0 / targetFrameRate));
        const auto due = mLast + frame;
        // Sleep most of the way, then yield: sleep alone overshoots by a millisecond or more.
        while (steady_clock::now() + milliseconds(2) < due) std::this_thread::sleep_for(milliseconds(1));
        while (steady_clock::now() < due) std::this_thread::yield();
    }
    const auto now = steady_clock::now();
    const double delta = duration<double>(now - mLast).count();
    mLast = now;
    return delta;
}

}  // namespace platform
