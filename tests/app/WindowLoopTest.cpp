#include <gtest/gtest.h>

#include <SDL.h>

#include <deque>
#include <memory>
#include <vector>

#include "app/WindowLoop.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/time/FrameClock.h"

using namespace app;

namespace {

constexpr double FRAME = 1.0 / 60.0;

SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

SDL_Event Quit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    return e;
}

// Events waiting now (Poll) and events that come later (Wait): each later one comes after the
// process has slept for some seconds, which the virtual clock then reports as the next frame's
// length, as the real clock would.
class ScriptedEvents final : public WindowLoop::EventSource {
public:
    struct Later {
        SDL_Event event;
        double secondsAsleep;
    };
    ScriptedEvents(platform::Engine& engine, platform::VirtualClock& clock)
        : mEngine(engine), mClock(clock) {}

    std::deque<SDL_Event> now;
    std::deque<Later> later;
    int waits = 0;
    // One entry for each call of Wait, noted on entry, so a frame run between two waits would show
    // as a changed time.
    std::vector<double> gameTimeAtWaits;
    std::vector<bool> soundPausedAtWaits;  // as the recording back end saw it

    bool Poll(SDL_Event& event) override {
        if (now.empty()) return false;
        event = now.front();
        now.pop_front();
        return true;
    }
    bool Wait(SDL_Event& event) override {
        ++waits;
        gameTimeAtWaits.push_back(mEngine.GetTime().GameTime());
        soundPausedAtWaits.push_back(platform::AudioSystem::Get(mEngine).Recording()->Paused());
        // An empty script makes Wait fail, which stands for a broken event queue.
        if (later.empty()) return false;
        event = later.front().event;
        // Sleeps add up until a frame runs: three events of 20 seconds each make the next frame 60
        // seconds plus one normal step.
        mAsleep += later.front().secondsAsleep;
        mClock.SetFrameTime(FRAME + mAsleep);
        later.pop_front();
        return true;
    }
    // The loop ran a frame: the time asleep has been counted.
    void FrameRan() {
        mAsleep = 0;
        mClock.SetFrameTime(FRAME);
    }

private:
    platform::Engine& mEngine;
    platform::VirtualClock& mClock;
    double mAsleep = 0;
};

struct LoopFixture {
    platform::VirtualClock* clock = new platform::VirtualClock(FRAME);
    platform::Engine engine{std::unique_ptr<platform::FrameClock>(clock)};
    ScriptedEvents events{engine, *clock};
    int presented = 0;
    int inputs = 0;
    int uncovered = 0;
    std::unique_ptr<WindowLoop> loop;

    explicit LoopFixture(bool startSuspended = false, bool waitWhileSuspended = true) {
        WindowLoop::Hooks hooks;
        hooks.Input = [this](const SDL_Event& e) {
            ++inputs;
            return e.type == SDL_QUIT;
        };
        hooks.Present = [this] {
            ++presented;
            events.FrameRan();
        };
        hooks.Uncovered = [this] { ++uncovered; };
        loop = std::make_unique<WindowLoop>(engine, events, std::move(hooks), startSuspended, waitWhileSuspended);
    }
};

// A phone's rule for a game sent to the background: nothing runs while the window is away, and the
// frame after it comes back is one long frame, clamped like any other.
TEST(WindowLoopTest, NoGameTimePassesWhileTheWindowIsAway) {
    struct Case {
        const char* what;
        Uint8 away;
        std::vector<Uint8> back;  // window events while away; the last one brings it back
    };
    const Case cases[] = {
        {"minimised, restored", SDL_WINDOWEVENT_MINIMIZED, {SDL_WINDOWEVENT_RESTORED}},
        {"minimised, maximised", SDL_WINDOWEVENT_MINIMIZED, {SDL_WINDOWEVENT_MAXIMIZED}},
        {"hidden, shown", SDL_WINDOWEVENT_HIDDEN, {SDL_WINDOWEVENT_SHOWN}},
        {"minimised, moved while away, exposed",
         SDL_WINDOWEVENT_MINIMIZED,
         {SDL_WINDOWEVENT_MOVED, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_EXPOSED}},
    };
    for (const Case& c : cases) {
        LoopFixture f;
        ASSERT_TRUE(f.loop->Frame());
        ASSERT_TRUE(f.loop->Frame());
        const double before = f.engine.GetTime().GameTime();
        const auto framesBefore = f.engine.GetTime().FrameCount();
        EXPECT_NEAR(before, 2 * FRAME, 1e-9) << c.what;

        f.events.now.push_back(WindowEvent(c.away));
        for (Uint8 e : c.back) f.events.later.push_back({WindowEvent(e), 20.0});
        // A single call covers it all: the window goes away, the loop sleeps through the later
        // events, and one frame runs after the return.
        ASSERT_TRUE(f.loop->Frame()) << c.what;

        EXPECT_EQ(f.events.waits, static_cast<int>(c.back.size())) << c.what << ": slept in the event queue";
        // Compared exactly, since with no frame in between the game time is the very same number.
        for (double t : f.events.gameTimeAtWaits) EXPECT_EQ(t, before) << c.what << ": no frame while away";
        for (bool paused : f.events.soundPausedAtWaits)
            EXPECT_TRUE(paused) << c.what << ": silent while away";
        EXPECT_FALSE(platform::AudioSystem::Get(f.engine).Recording()->Paused())
            << c.what << ": the sound is back with the window";
        EXPECT_EQ(f.engine.GetTime().FrameCount(), framesBefore + 1)
            << c.what << ": one frame, after it came back";
        EXPECT_FALSE(f.loop->Suspended()) << c.what;
        EXPECT_EQ(f.loop->Suspensions(), 1) << c.what;
        // The raw frame is at least 20 seconds long, yet game time moves on only by the maximum
        // step.
        EXPECT_NEAR(f.engine.GetTime().GameTime() - before, platform::Time::DEFAULT_MAXIMUM_DELTA_TIME, 1e-6)
            << c.what << ": the long frame after the return is clamped";
        EXPECT_GT(f.engine.GetTime().RealTime(), 20.0) << c.what << ": real time went on";

        ASSERT_TRUE(f.loop->Frame());
        EXPECT_NEAR(f.engine.GetTime().UnscaledDeltaTime(), FRAME, 1e-6)
            << c.what << ": then frames as before";
    }
}

TEST(WindowLoopTest, ClosingTheWindowWhileAwayEndsTheLoopWithoutAFrame) {
    LoopFixture f(true);
    EXPECT_TRUE(f.loop->Suspended()) << "started minimised";
    EXPECT_TRUE(platform::AudioSystem::Get(f.engine).Recording()->Paused()) << "and silent";
    // The move leaves the window away, so the loop has to wait again and meets the quit while
    // still suspended.
    f.events.later.push_back({WindowEvent(SDL_WINDOWEVENT_MOVED), 1.0});
    f.events.later.push_back({Quit(), 1.0});
    EXPECT_FALSE(f.loop->Frame());
    EXPECT_EQ(f.engine.GetTime().FrameCount(), 0);
    EXPECT_EQ(f.presented, 0);
    EXPECT_EQ(f.inputs, 2) << "every event reached the game's input";
}

// A window that keeps its picture and shows only what changed must show all of it again once
// something covered it, it came back or its size changed; focus and moves change no pixel.
TEST(WindowLoopTest, AWindowUncoveredOrResizedAsksForAWholePicture) {
    struct Case {
        Uint8 event;
        int uncovered;
    };
    for (const Case c : {Case{SDL_WINDOWEVENT_EXPOSED, 1}, Case{SDL_WINDOWEVENT_SHOWN, 1},
                         Case{SDL_WINDOWEVENT_RESTORED, 1}, Case{SDL_WINDOWEVENT_MAXIMIZED, 1},
                         Case{SDL_WINDOWEVENT_SIZE_CHANGED, 1}, Case{SDL_WINDOWEVENT_FOCUS_LOST, 0},
                         Case{SDL_WINDOWEVENT_MOVED, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.event));
        LoopFixture f;
        f.events.now.push_back(WindowEvent(c.event));
        EXPECT_TRUE(f.loop->Frame());
        EXPECT_EQ(f.uncovered, c.uncovered);
    }
}

TEST(WindowLoopTest, ShownWindowRunsAFramePerCallAndAQuitEndsAfterIt) {
    LoopFixture f;
    // Losing focus alone does not suspend the loop: the window can still be seen.
    f.events.now.push_back(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_TRUE(f.loop->Frame());
    EXPECT_TRUE(f.loop->Frame());
    EXPECT_EQ(f.events.waits, 0) << "a shown window never waits for events";
    EXPECT_EQ(f.presented, 2);
    f.events.now.push_back(Quit());
    // With the window shown, the frame in progress is still run and presented before the loop
    // reports its end, unlike a quit while away.
    EXPECT_FALSE(f.loop->Frame());
    EXPECT_EQ(f.presented, 3);
}

TEST(WindowLoopTest, ABrokenEventQueueNeitherSpinsNorSleepsForEver) {
    LoopFixture f(true);
    // The failed wait ends the suspension. Staying suspended would mean calling a failing Wait
    // over and over, or never running again.
    EXPECT_TRUE(f.loop->Frame()) << "Wait fails at once (nothing scripted): the game plays on";
    EXPECT_EQ(f.events.waits, 1);
    EXPECT_FALSE(f.loop->Suspended());
    EXPECT_FALSE(platform::AudioSystem::Get(f.engine).Recording()->Paused()) << "with its sound";
    EXPECT_EQ(f.engine.GetTime().FrameCount(), 1);
}

// The page's loop: the browser calls it once a frame and it may never block. A hidden page runs no
// frame and is silent; its caller asks for the events before each frame and skips the frame meanwhile.
TEST(WindowLoopTest, APageNeverWaitsAndRunsNoFrameWhileHidden) {
    LoopFixture f(false, false);
    ASSERT_TRUE(f.loop->Frame());
    const double before = f.engine.GetTime().GameTime();
    f.events.now.push_back(WindowEvent(SDL_WINDOWEVENT_HIDDEN));
    EXPECT_TRUE(f.loop->Frame()) << "the call that hears of the hiding still runs its frame";
    EXPECT_EQ(f.events.waits, 0);
    EXPECT_TRUE(f.loop->Suspended());
    EXPECT_TRUE(platform::AudioSystem::Get(f.engine).Recording()->Paused());
    const auto framesHidden = f.engine.GetTime().FrameCount();

    for (int call = 0; call < 3; ++call) EXPECT_FALSE(f.loop->TakeEventsWhileSuspended());
    EXPECT_TRUE(f.loop->Suspended());
    EXPECT_EQ(f.engine.GetTime().FrameCount(), framesHidden) << "no frame while hidden";

    f.clock->SetFrameTime(20.0);  // the page came back twenty seconds later
    f.events.now.push_back(WindowEvent(SDL_WINDOWEVENT_SHOWN));
    EXPECT_FALSE(f.loop->TakeEventsWhileSuspended());
    EXPECT_FALSE(f.loop->Suspended());
    EXPECT_FALSE(platform::AudioSystem::Get(f.engine).Recording()->Paused());
    EXPECT_TRUE(f.loop->Frame());
    EXPECT_EQ(f.events.waits, 0) << "never slept in the event queue";
    EXPECT_NEAR(f.engine.GetTime().GameTime() - before,
                FRAME + platform::Time::DEFAULT_MAXIMUM_DELTA_TIME, 1e-6)
        << "the long frame after the return is clamped";

    f.events.now.push_back(WindowEvent(SDL_WINDOWEVENT_HIDDEN));
    f.loop->Frame();
    f.events.now.push_back(Quit());
    EXPECT_TRUE(f.loop->TakeEventsWhileSuspended()) << "closing the hidden page ends the loop";
}

}  // namespace
