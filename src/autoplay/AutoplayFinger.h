#pragma once
// The autoplay bot's finger: taps and swipes as timed pointer steps, played one frame at a time
// through the script's input path (ScriptActions). Points are given in reference-screen pixels
// (1080 x 1920, bottom-left origin) or, for buttons the bot found on screen, in screen pixels.
//
// Call rules: Play once before every frame, on the frame thread. The engine and the actions must
// outlive the finger.
#include <deque>

#include "script/ScriptActions.h"
#include "platform/math/Vector2.h"

namespace platform {
class Engine;
}

namespace app {

class AutoplayFinger {
public:
    static constexpr float REFERENCE_WIDTH = 1080.0f;
    static constexpr float REFERENCE_HEIGHT = 1920.0f;

    AutoplayFinger(platform::Engine& engine, ScriptActions& actions) : mEngine(engine), mActions(actions) {}

    // Down now, up on the coming frame.
    void Tap(platform::Vector2 reference) { TapScreen(ToScreen(reference)); }
    void TapScreen(platform::Vector2 screen);
    // Down at `from`, an even slide over `frames` frames, up at `to`.
    void Swipe(platform::Vector2 from, platform::Vector2 to, int frames);
    // Steps are still to come.
    bool Busy() const { return !mQueue.empty(); }
    // Runs the steps due this frame.
    void Play();

    platform::Vector2 ToScreen(platform::Vector2 reference) const;

private:
    // One timed input step: `Wait` frames after the one before it.
    struct Step {
        enum class Kind { Down, Move, Up } What = Kind::Down;
        platform::Vector2 Screen;
        int Wait = 0;
    };

    platform::Engine& mEngine;
    ScriptActions& mActions;
    std::deque<Step> mQueue;
    int mWaitFrames = 0;  // frames until the queue's front step runs
};

}  // namespace app
