/*
 * Counts its initialisations, then runs the custom-option step, which adds nothing beyond the base
 * calls.
 */
#include "input/Swipe.h"

void Swipe::Initialize(::GameOptions& gameOptions) {
    GameMechanic::Initialize(gameOptions);
    ++mTimesInitialized;
    InitializeCustomOptions();
}

void Swipe::InitializeCustomOptions() {
    GameMechanic::InitializeCustomOptions();
    Deactivate();
}

void Swipe::Deactivate() {
    GameMechanic::Deactivate();
}
