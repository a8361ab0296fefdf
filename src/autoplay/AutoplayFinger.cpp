/*
 * Turns taps and swipes into a queue of pointer steps, each with a wait in frames, and hands the
 * due ones to the script actions. TapScreen and Swipe only append, so gestures run one after
 * another in call order. Play alone takes steps off, and mWaitFrames carries the countdown from
 * one frame to the next.
 */
#include "autoplay/AutoplayFinger.h"

#include "platform/engine/Engine.h"

namespace app {

using platform::Vector2;

Vector2 AutoplayFinger::ToScreen(Vector2 reference) const {
    const platform::ScreenInfo& screen = mEngine.Screen();
    return {reference.x / REFERENCE_WIDTH * static_cast<float>(screen.Width),
            reference.y / REFERENCE_HEIGHT * static_cast<float>(screen.Height)};
}

void AutoplayFinger::TapScreen(Vector2 screen) {
    mQueue.push_back({Step::Kind::Down, screen, 0});
    mQueue.push_back({Step::Kind::Up, screen, 1});
}

void AutoplayFinger::Swipe(Vector2 from, Vector2 to, int frames) {
    const Vector2 start = ToScreen(from), end = ToScreen(to);
    mQueue.push_back({Step::Kind::Down, start, 0});
    // With 4 frames the moves fall at t 0.25, 0.5, 0.75 and 1, so the slide finishes on `end` and
    // the zero-wait Up follows in the same frame.
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        mQueue.push_back({Step::Kind::Move, Vector2::LerpUnclamped(start, end, t), 1});
    }
    mQueue.push_back({Step::Kind::Up, end, 0});
}

void AutoplayFinger::Play() {
    while (!mQueue.empty()) {
        if (mWaitFrames == 0) mWaitFrames = mQueue.front().Wait;
        if (mWaitFrames > 0) {
            // A wait of 1 set by the previous call drops to 0 here and its step runs now, which
            // puts a tap's Up one frame after its Down.
            --mWaitFrames;
            if (mWaitFrames > 0) return;
        }
        const Step step = mQueue.front();
        mQueue.pop_front();
        switch (step.What) {
            case Step::Kind::Down:
                mActions.PointerDown(step.Screen);
                break;
            case Step::Kind::Move:
                mActions.PointerMove(step.Screen);
                break;
            case Step::Kind::Up:
                mActions.PointerUp(step.Screen);
                break;
        }
        // The next step waits for its own frames, from the coming frame on.
        if (!mQueue.empty() && mQueue.front().Wait > 0) {
            mWaitFrames = mQueue.front().Wait;
            return;
        }
    }
}

}  // namespace app
