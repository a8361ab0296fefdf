#pragma once
// The level's body-resizer gate rows: Initialize finds every BodyResizerDoor under it and initialises them in
// hierarchy order (List is the BodyResizers list). Owned by the level content; main loop only.
#include "track/GateGroup.h"
#include "track/BodyResizerDoor.h"

class BodyResizerDoors : public GateGroup<BodyResizerDoor> {};
