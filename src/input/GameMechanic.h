#pragma once
// Base of the control mechanics the game options choose between (swipe, tap, tap-on-time).
//
// GameOptions deactivates every mechanic at start-up and then initialises the chosen one with itself
// (none for GameMechanics::Other). What makes swipe and tap work lives in InputManager, which reads
// GameOptions.GameMechanic; the mechanic objects only mark which one was chosen.
// Main loop only.
#include "core/CustomBehaviour.h"

class GameOptions;

class GameMechanic : public CustomBehaviour {
public:
    using CustomBehaviour::Initialize;

    // Stores the options and takes the game manager from them.
    virtual void Initialize(::GameOptions& gameOptions);
    virtual void InitializeCustomOptions() {}
    virtual void Deactivate() {}

    // The options that initialised this mechanic; nullptr until then.
    ::GameOptions* GetGameOptions() const { return mGameOptions; }

private:
    ::GameOptions* mGameOptions = nullptr;
};
