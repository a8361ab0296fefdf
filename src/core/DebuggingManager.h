#pragma once
// Switches the in-game debug console on at start when the remote switch "IsVorpexOn" is on; otherwise
// it stays off for the whole run. The console itself belongs to the program's front end, which reads
// IsDebugConsoleOn() (or listens to OnDebugConsoleEnabled) to decide whether to draw it.
// Initialised by the game manager after the remote configuration.
#include "core/CustomBehaviour.h"
#include "platform/events/Event.h"

class DebuggingManager : public CustomBehaviour {
public:
    // Raised once, from Initialize, when the console is switched on.
    platform::Event<> OnDebugConsoleEnabled;

    void Initialize(::GameManager& gameManager) override;
    bool IsDebugConsoleOn() const { return mDebugConsoleOn; }

private:
    void InitializeDebugConsole();

    bool mDebugConsoleOn = false;
};
