/*
 * Checks how RealClock paces frames at 60 a second, without real sleeping. FrameLengths hands the
 * clock a SimulatedTime, asks for one frame after another and moves the time on by each frame's
 * work. The tests compare the mean or single lengths with 1000/60 ms or with the work itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <vector>

#include "platform/time/FrameClock.h"

using namespace platform;
using namespace std::chrono;

namespace {

// Simulated time: a frame's work moves it on, and a wait wakes at the moment asked plus the
// overshoot a real sleep has.
class SimulatedTime final : public RealClock::Source {
public:
    explicit SimulatedTime(steady_clock::duration overshoot = {}) : mOvershoot(overshoot) {}
    RealClock::TimePoint Now() override { return mNow; }
    void WaitUntil(RealClock::TimePoint moment) override {
        if (moment > mNow) mNow = moment + mOvershoot;
    }
    void Work(double milliseconds) {
        mNow += duration_cast<steady_clock::duration>(duration<double, std::milli>(milliseconds));
    }

private:
    RealClock::TimePoint mNow{seconds(100)};
    steady_clock::duration mOvershoot;
};

// The frame lengths, in milliseconds, of `frames` frames at 60 a second, frame i doing work(i).
std::vector<double> FrameLengths(SimulatedTime& time, int frames, const std::function<double(int)>& work) {
    RealClock clock(time);
    std::vector<double> lengths;
    for (int i = 0; i < frames; ++i) {
        // The length is taken before the work of frame i, so work(i) shows up in lengths[i + 1]:
        // the 200 ms stall of frame 10 is read from lengths[11].
        lengths.push_back(clock.NextFrame(60) * 1000.0);
        time.Work(work(i));
    }
    return lengths;
}

double Mean(const std::vector<double>& v) {
    return std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}

TEST(RealClockTest, HoldsTheTargetRateWhileTheWorkFitsOnAverage) {
    struct Case {
        const char* name;
        microseconds overshoot;
        std::function<double(int)> work;
    };
    const Case cases[] = {
        {"steady work", microseconds(0), [](int) { return 10.0; }},
        {"every sleep wakes late", microseconds(300), [](int) { return 10.0; }},
        {"one frame in four runs long", microseconds(0), [](int i) { return i % 4 == 0 ? 20.0 : 10.0; }},
        {"long frames and late wakes", microseconds(200), [](int i) { return i % 5 == 0 ? 25.0 : 8.0; }},
    };
    for (const Case& c : cases) {
        SimulatedTime time(c.overshoot);
        const std::vector<double> lengths = FrameLengths(time, 600, c.work);
        // A clock that counted each beat from the late wake would average about 16.97 ms in the
        // 300 microsecond case and miss the tolerance.
        EXPECT_NEAR(Mean(lengths), 1000.0 / 60.0, 0.02) << c.name;
    }
}

TEST(RealClockTest, AStallRestartsTheBeatWithoutABurstOfShortFrames) {
    SimulatedTime time;
    const std::vector<double> lengths = FrameLengths(time, 20, [](int i) { return i == 10 ? 200.0 : 5.0; });
    EXPECT_NEAR(lengths[11], 200.0, 0.01) << "the stalled frame lasts as long as the stall";
    // Catching up on the lost beats would make these frames 5 ms long.
    for (int i = 12; i < 20; ++i) EXPECT_NEAR(lengths[i], 1000.0 / 60.0, 0.01) << "frame " << i;
}

TEST(RealClockTest, WorkLongerThanAFrameRunsTheNextFrameAtOnce) {
    SimulatedTime time;
    const std::vector<double> lengths = FrameLengths(time, 10, [](int) { return 40.0; });
    // Waiting for the next multiple of 1/60 s would stretch the first 40 ms frame to 50 ms.
    // lengths[0] is left out because no work comes before it.
    for (int i = 1; i < 10; ++i) EXPECT_NEAR(lengths[i], 40.0, 0.01) << "frame " << i;
}

}  // namespace
