/*
 * Runs the base first, so GetGameOptions already answers when InitializeCustomOptions is called.
 */
#include "input/Tap.h"

void Tap::Initialize(::GameOptions& gameOptions) {
    GameMechanic::Initialize(gameOptions);
    ++mTimesInitialized;
    InitializeCustomOptions();
}

void Tap::InitializeCustomOptions() {
    GameMechanic::InitializeCustomOptions();
    Deactivate();
}

void Tap::Deactivate() {
    GameMechanic::Deactivate();
}
