#pragma once
// Plays a Script into the game between frames.
//
// The front end calls Advance before every frame (the first time before frame 1): the commands
// that are due run there, so input they push is handled in the coming frame, and a dump shows the
// state at the end of the frame before. "wait 1.5" lets 90 frames run before the next command.
// Times are counted in frames (60 to a second), so a headless run repeats exactly; in a window a
// slow frame makes waits last longer. Problems while running (no joystick in the scene, a finger put
// down while the game is still loading, which reaches nothing) are logged with the script's line
// number and the script goes on.
#include <cstddef>

#include "app/Script.h"
#include "app/ScriptActions.h"

namespace platform {
class Engine;
}

namespace app {

class ScriptPlayer {
public:
    // Both must outlive the player.
    ScriptPlayer(const Script& script, ScriptActions& actions) : mScript(script), mActions(actions) {}

    // Runs what is due before the coming frame.
    void Advance(platform::Engine& engine);
    // Every command has run and the last one's time has passed.
    bool Finished() const { return mNext >= mScript.Commands().size() && mRemaining == 0; }

private:
    void Execute(const ScriptCommand& command, platform::Engine& engine);
    void WarnIfInputNotTaken(const ScriptCommand& command);
    platform::Vector2 ToScreen(platform::Vector2 fraction, platform::Engine& engine) const;

    const Script& mScript;
    ScriptActions& mActions;
    std::size_t mNext = 0;
    const ScriptCommand* mActive = nullptr;  // the command whose time is passing
    int mRemaining = 0;                      // frames until the next command runs
};

}  // namespace app
