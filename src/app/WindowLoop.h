#pragma once
// The desktop window's frame loop, as a phone runs a game: while the window is minimised or
// hidden the game is suspended (no frames drawn, no game time, the process asleep in the event
// queue until the window comes back); otherwise every call runs one frame.
//
// Frame(): takes every waiting event (window changes, then the game's input through Hooks::Input);
// while suspended it blocks in EventSource::Wait, so the process uses no processor time; then it
// runs one engine frame and presents it. The first frame after a suspension asks the clock for the
// time since the last frame, so it is as long as the suspension and the engine's clamp on long
// frames (Time::MaximumDeltaTime) holds back the game time, as after any long frame. The engine's
// sound (AudioSystem) is paused for as long as the game is suspended.
//
// Lifetime: the engine, the event source and whatever the hooks reach must outlive the loop.
// Runs on the frame thread only. The sleep in the event queue is the desktop's: in the browser the
// page calls the frame and nothing may block, so a loop made with `waitWhileSuspended` false never
// waits: its caller asks TakeEventsWhileSuspended before a frame and skips the frame while the page
// is hidden (a page's visibilitychange comes as the window's hidden / shown).
#include <functional>

union SDL_Event;

namespace platform {
class Engine;
}

namespace app {

class WindowLoop {
public:
    // Where events come from: SDL's queue (SdlEvents) or a test's list.
    class EventSource {
    public:
        virtual ~EventSource() = default;
        // The next waiting event; false when none is waiting.
        virtual bool Poll(SDL_Event& event) = 0;
        // Sleeps until an event comes; false when waiting failed.
        virtual bool Wait(SDL_Event& event) = 0;
    };
    // SDL's event queue.
    static EventSource& SdlEvents();

    struct Hooks {
        // Every event, window changes included; returns true when it asks the program to quit.
        std::function<bool(const SDL_Event&)> Input;
        // The window's drawable size changed.
        std::function<void()> Resized;
        // After each frame: show it (swap the window's buffers).
        std::function<void()> Present;
        // The window was shown, uncovered, restored or resized: what it shows must be drawn whole.
        std::function<void()> Uncovered;
    };

    // `suspended`: the window starts minimised or hidden. `waitWhileSuspended`: the desktop sleeps
    // in the event queue; the browser must return instead.
    WindowLoop(platform::Engine& engine, EventSource& events, Hooks hooks, bool suspended = false,
               bool waitWhileSuspended = true);

    // Handles the waiting events, sleeps while suspended, then runs and presents one frame.
    // False when an event asked to quit; that call still runs its frame, unless the quit came
    // while suspended.
    bool Frame();

    // While suspended, handles the waiting events without running a frame; true when one asked
    // to quit. Afterwards Suspended() says whether a frame may run now.
    bool TakeEventsWhileSuspended();

    bool Suspended() const { return mMinimised || mHidden; }
    bool WaitsWhileSuspended() const { return mWaitWhileSuspended; }
    // How many times the game has been suspended so far.
    long long Suspensions() const { return mSuspensions; }

private:
    // Handles one event; true when it asks to quit.
    bool Handle(const SDL_Event& event);
    // Counts a new suspension and pauses the engine's sound, or resumes it on the way back.
    void AfterWindowChange(bool wasSuspended);

    platform::Engine& mEngine;
    EventSource& mEvents;
    Hooks mHooks;
    bool mMinimised = false;
    bool mHidden = false;
    bool mWaitWhileSuspended = true;
    long long mSuspensions = 0;
};

}  // namespace app
