#pragma once
// A scientist standing by the track: Initialize fires the animation trigger of its state ("Idle1",
// "Idle2", "InspectNotebook", "WriteNote"); any other state fires nothing. Placed and initialised
// by the level's builder.
#include "core/CustomBehaviour.h"
#include "core/Enums.h"

class Scientist : public CustomBehaviour {
public:
    ::ScientistState ScientistState = ::ScientistState::Idle1;

    void Initialize(::GameManager& gameManager) override;
};
