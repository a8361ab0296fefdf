#pragma once
// The tap-on-time mechanic's place in the options' mechanic list (index 2).
//
// Its scale and target (the multiplier taps at the finish) are built by the level finish; until then
// this mechanic only records that it was chosen, like Swipe and Tap.
#include "input/GameMechanic.h"

class TapOnTime : public GameMechanic {
public:
    using GameMechanic::Initialize;
    void Initialize(::GameOptions& gameOptions) override;
    void InitializeCustomOptions() override;
    void Deactivate() override;

    int TimesInitialized() const { return mTimesInitialized; }

private:
    int mTimesInitialized = 0;
};
