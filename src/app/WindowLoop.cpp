/*
 * Drives engine frames from a stream of window events. Frame drains the queue through Handle,
 * which updates the minimised and hidden flags and forwards each event to the input hook. Either
 * flag suspends the loop, and a loop allowed to wait then blocks until both are clear, a quit
 * arrives or waiting fails. Suspension count and sound follow changes of the combined state, not
 * of the single flags.
 */
#include "app/WindowLoop.h"

#include <SDL.h>

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/util/DebugLog.h"

namespace app {

namespace {

class SdlEventQueue final : public WindowLoop::EventSource {
public:
    bool Poll(SDL_Event& event) override { return SDL_PollEvent(&event) == 1; }
    bool Wait(SDL_Event& event) override { return SDL_WaitEvent(&event) == 1; }
};

}  // namespace

WindowLoop::EventSource& WindowLoop::SdlEvents() {
    static SdlEventQueue queue;
    return queue;
}

WindowLoop::WindowLoop(platform::Engine& engine, EventSource& events, Hooks hooks, bool suspended,
                       bool waitWhileSuspended)
    : mEngine(engine),
      mEvents(events),
      mHooks(std::move(hooks)),
      mMinimised(suspended),
      mWaitWhileSuspended(waitWhileSuspended) {
    // A suspended start is counted and silenced here, because AfterWindowChange acts only on a
    // change.
    if (suspended) {
        ++mSuspensions;
        platform::AudioSystem::Get(mEngine).Pause();
    }
}

void WindowLoop::AfterWindowChange(bool wasSuspended) {
    // A window minimised and then hidden is one suspension: the second event finds the state
    // already suspended and stops here.
    if (wasSuspended == Suspended()) return;
    // A game sent away falls silent with its frames and sounds again when it comes back.
    if (Suspended()) {
        ++mSuspensions;
        platform::AudioSystem::Get(mEngine).Pause();
    } else {
        platform::AudioSystem::Get(mEngine).Resume();
    }
}

bool WindowLoop::Handle(const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT) {
        const bool wasSuspended = Suspended();
        switch (event.window.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
                mMinimised = true;
                break;
            case SDL_WINDOWEVENT_HIDDEN:
                mHidden = true;
                break;
            // These clear only the minimised flag; a window that is also hidden stays suspended
            // until it is shown or exposed.
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
                mMinimised = false;
                break;
            case SDL_WINDOWEVENT_SHOWN:
                mHidden = false;
                break;
            case SDL_WINDOWEVENT_EXPOSED:
                // Something of the window is to be drawn again, so it is on the screen.
                mMinimised = mHidden = false;
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                if (mHooks.Resized) mHooks.Resized();
                break;
            default:
                break;
        }
        // Runs after the flags are updated, and for a size change after Resized, so the redraw
        // hook finds the new size already handled.
        switch (event.window.event) {
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                if (mHooks.Uncovered) mHooks.Uncovered();
                break;
            default:
                break;
        }
        AfterWindowChange(wasSuspended);
    }
    return mHooks.Input && mHooks.Input(event);
}

bool WindowLoop::TakeEventsWhileSuspended() {
    bool quit = false;
    if (!Suspended()) return false;
    // Handle stands before the || so that it runs for every event; the other way round, events
    // after a quit would be polled and lost.
    for (SDL_Event event; mEvents.Poll(event);) quit = Handle(event) || quit;
    return quit;
}

bool WindowLoop::Frame() {
    bool quit = false;
    for (SDL_Event event; mEvents.Poll(event);) quit = Handle(event) || quit;
    while (!quit && Suspended() && mWaitWhileSuspended) {
        SDL_Event event;
        if (!mEvents.Wait(event)) {
            // Never spin on a broken queue, nor sleep for ever: play on as if shown.
            platform::DebugLog::Log(std::string("Window: waiting for events failed (") + SDL_GetError() +
                                    "); the game goes on as if the window were shown");
            mMinimised = mHidden = false;
            AfterWindowChange(true);
            break;
        }
        // Takes one event per turn and tests the state again; events still queued when the window
        // returns are left for the next Frame.
        quit = Handle(event);
        if (quit && Suspended()) return false;
    }
    // Reached after a quit too, if the loop was not left above, so the frame under way is still
    // stepped and presented before false is returned.
    mEngine.Step();
    if (mHooks.Present) mHooks.Present();
    return !quit;
}

}  // namespace app
