/*
 * Steps a script's commands forward by counting frames. Each Advance first continues or ends the
 * command whose time is passing, then executes the following ones until a command with a positive
 * frame count takes over or the script ends. The position is kept between calls in an index, a
 * frame countdown and a pointer into the script's own command list, so that list must not change
 * during play.
 */
#include "app/ScriptPlayer.h"

#include "platform/engine/Engine.h"
#include "platform/util/DebugLog.h"

namespace app {

using platform::Vector2;

// The screen size is read at each call, so a fraction follows a resize: (0.5, 0.25) on 1080 × 1920
// gives (540, 480).
Vector2 ScriptPlayer::ToScreen(Vector2 fraction, platform::Engine& engine) const {
    const platform::ScreenInfo& s = engine.Screen();
    return {fraction.x * static_cast<float>(s.Width), fraction.y * static_cast<float>(s.Height)};
}

void ScriptPlayer::Advance(platform::Engine& engine) {
    if (mRemaining > 0) {
        --mRemaining;
        const ScriptCommand& c = *mActive;
        if (c.Op == ScriptOp::Drag) {
            // mRemaining has already been lowered, so t runs from 1/Frames to exactly 1. With
            // Frames 4 the moves land at 0.25, 0.5, 0.75 and 1 of the way, and the finger lifts at
            // the end point in the same call as the last move.
            const float t = static_cast<float>(c.Frames - mRemaining) / static_cast<float>(c.Frames);
            const Vector2 at = ToScreen(Vector2::LerpUnclamped(c.From, c.To, t), engine);
            mActions.PointerMove(at);
            if (mRemaining == 0) mActions.PointerUp(at);
        } else if (mRemaining == 0 && c.Op == ScriptOp::Tap) {
            mActions.PointerUp(ToScreen(c.From, engine));
        } else if (mRemaining == 0 && c.Op == ScriptOp::Key) {
            mActions.KeyUp(c.Text);
        } else if (mRemaining == 0 && c.Op == ScriptOp::Frame) {
            // Back to the usual step, unless the next command is another recorded frame.
            mActions.SetFrameTime(1.0 / Script::FRAMES_PER_SECOND);
        }
        // A countdown that has just reached zero falls through, so the next command runs in this
        // same call and no idle frame slips in between.
        if (mRemaining > 0) return;
    }
    mActive = nullptr;
    // Commands with zero frames all run in one call, in script order; the first with a positive
    // count ends the loop.
    while (mNext < mScript.Commands().size() && mRemaining == 0) {
        const ScriptCommand& c = mScript.Commands()[mNext++];
        Execute(c, engine);
        if (c.Frames > 0) {
            mActive = &c;
            mRemaining = c.Frames;
        }
    }
}

// The finger still goes down (a replay must push what the recorded run pushed), but a script that
// swipes before the menu is up is told why nothing happened.
void ScriptPlayer::WarnIfInputNotTaken(const ScriptCommand& c) {
    const std::string why = mActions.InputNotTaken();
    if (why.empty()) return;
    platform::DebugLog::Log("script line " + std::to_string(c.Line) + ": the finger put down reaches nothing: " +
                            why + "; going on (wait for the menu first, e.g. \"wait 1\")");
}

void ScriptPlayer::Execute(const ScriptCommand& c, platform::Engine& engine) {
    const auto warn = [&c](const std::string& what) {
        platform::DebugLog::Log("script line " + std::to_string(c.Line) + ": " + what + "; going on");
    };
    switch (c.Op) {
        // The frame count that Advance takes from the command is its whole effect.
        case ScriptOp::Wait:
        case ScriptOp::Frames:
            break;
        case ScriptOp::Press:
        case ScriptOp::Tap:
        case ScriptOp::Drag:
            WarnIfInputNotTaken(c);
            mActions.PointerDown(ToScreen(c.From, engine));
            break;
        case ScriptOp::Move:
            mActions.PointerMove(ToScreen(c.From, engine));
            break;
        case ScriptOp::Release:
            mActions.PointerUp(ToScreen(c.From, engine));
            break;
        case ScriptOp::Joystick:
            if (!mActions.HoldJoystick(c.Axes)) warn("there is no joystick on the screen");
            break;
        case ScriptOp::JoystickRelease:
            mActions.ReleaseJoystick();
            break;
        // Both press the key alike; Advance lifts it for Key when its frames run out, while
        // KeyDown leaves it held for a later KeyUp command.
        case ScriptOp::Key:
        case ScriptOp::KeyDown:
            if (!mActions.KeyDown(c.Text)) warn("unknown key '" + c.Text + "'");
            break;
        case ScriptOp::KeyUp:
            mActions.KeyUp(c.Text);
            break;
        case ScriptOp::Text:
            mActions.Text(c.Text);
            break;
        case ScriptOp::Dump:
            mActions.Dump();
            break;
        case ScriptOp::Screenshot:
            mActions.Screenshot(c.Text);
            break;
        case ScriptOp::Frame:
            mActions.SetFrameTime(c.Seconds);
            break;
        // These three take From as screen pixels, without the ToScreen scaling that Press, Move
        // and Release need.
        case ScriptOp::PointerDown:
            WarnIfInputNotTaken(c);
            mActions.PointerDown(c.From);
            break;
        case ScriptOp::PointerMove:
            mActions.PointerMove(c.From);
            break;
        case ScriptOp::PointerUp:
            mActions.PointerUp(c.From);
            break;
        case ScriptOp::Screen:
            mActions.SetScreenSize(static_cast<int>(c.Values[0]), static_cast<int>(c.Values[1]));
            break;
        case ScriptOp::Dpi:
            mActions.SetDpi(c.Values[0]);
            break;
        case ScriptOp::SafeArea:
            mActions.SetSafeArea(c.Values);
            break;
        case ScriptOp::Seed:
        case ScriptOp::Mechanic:
        case ScriptOp::DataDigest:
            break;  // taken when the run started (Script::Start)
    }
}

}  // namespace app
