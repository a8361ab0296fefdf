#include "platform/time/FrameClock.h"

#include <thread>

namespace platform {

namespace {

class SteadyClockSource final : public RealClock::Source {
public:
    RealClock::TimePoint Now() override { return std::chrono::steady_clock::now(); }
    // A plain sleep: it wakes a little late (a few tens of microseconds on Linux), which the next
    // frame makes up, where waiting out the last sliver awake would cost a processor all the while.
    void WaitUntil(RealClock::TimePoint moment) override { std::this_thread::sleep_until(moment); }
};

}  // namespace

RealClock::Source& RealClock::SteadySource() {
    static SteadyClockSource source;
    return source;
}

RealClock::RealClock() : RealClock(SteadySource()) {}

RealClock::RealClock(Source& source) : mSource(source), mLast(source.Now()), mDue(mLast) {}

double RealClock::NextFrame(int targetFrameRate) {
    using namespace std::chrono;
    if (targetFrameRate > 0) {
        const auto frame = duration_cast<steady_clock::duration>(duration<double>(1.0 / targetFrameRate));
        const auto next = mDue + frame;
        // More than a whole frame past the moment (a stall): the beat starts again from now.
        if (mSource.Now() > next + frame) {
            mDue = mSource.Now();
        } else {
            mDue = next;
            mSource.WaitUntil(mDue);
        }
    }
    const auto now = mSource.Now();
    if (targetFrameRate <= 0) mDue = now;
    const double delta = duration<double>(now - mLast).count();
    mLast = now;
    return delta;
}

}  // namespace platform
