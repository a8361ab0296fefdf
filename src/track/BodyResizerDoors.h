#pragma once
// The level's body-resizer gate rows: Initialize finds every BodyResizerDoor under it and initialises them in
// hierarchy order (List is the BodyResizers list). Owned by the level content; main loop only.
#include "track/BodyResizerDoor.h"
#include "track/GateGroup.h"

class BodyResizerDoors : public GateGroup<BodyResizerDoor> {};
