#pragma once
// The level's spare-part presses: Initialize finds every SparePartDoor under it and initialises them in
// hierarchy order (List is the SparePartDoorList). Owned by the level content; main loop only.
#include "track/GateGroup.h"
#include "track/SparePartDoor.h"

class SparePartDoors : public GateGroup<SparePartDoor> {};
