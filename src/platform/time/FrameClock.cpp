#include "platform/time/FrameClock.h"

#include <thread>

namespace platform {

namespace {

class SteadyClockSource final : public RealClock::Source {
public:
    RealClock::TimePoint Now() override { return std::chrono::steady_clock::now(); }
    void WaitUntil(RealClock::TimePoint moment) override {
        using std::chrono::steady_clock;
        // Sleep to just short of the moment, then yield for the rest: a sleep can overshoot by a
        // little, and yielding costs a processor all the while, so it is kept to a sliver of the
        // frame (a quarter of a millisecond; a sleep on Linux wakes within about a tenth).
        const auto margin = std::chrono::microseconds(250);
        if (steady_clock::now() + margin < moment) std::this_thread::sleep_until(moment - margin);
        while (steady_clock::now() < moment) std::this_thread::yield();
    }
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
