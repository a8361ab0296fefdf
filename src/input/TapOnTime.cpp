#include "input/TapOnTime.h"

void TapOnTime::Initialize(::GameOptions& gameOptions) {
    GameMechanic::Initialize(gameOptions);
    ++mTimesInitialized;
    InitializeCustomOptions();
}

void TapOnTime::InitializeCustomOptions() {
    GameMechanic::InitializeCustomOptions();
    Deactivate();
}

void TapOnTime::Deactivate() {
    GameMechanic::Deactivate();
}
