#pragma once
// The tap mechanic. It carries no behaviour of its own: InputManager checks GameOptions.GameMechanic.
// Initialize runs the base and then InitializeCustomOptions, which ends in Deactivate.
#include "input/GameMechanic.h"

class Tap : public GameMechanic {
public:
    using GameMechanic::Initialize;
    void Initialize(::GameOptions& gameOptions) override;
    void InitializeCustomOptions() override;
    void Deactivate() override;

    // How many times this mechanic was initialised (the options initialise only the chosen one).
    int TimesInitialized() const { return mTimesInitialized; }

private:
    int mTimesInitialized = 0;
};
