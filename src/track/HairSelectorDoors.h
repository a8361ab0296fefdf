#pragma once
// The level's hair-style gate rows: Initialize finds every HairSelectorDoor under it and initialises them in
// hierarchy order (List is the HairSelectorDoorsList). Owned by the level content; main loop only.
#include "track/GateGroup.h"
#include "track/HairSelectorDoor.h"

class HairSelectorDoors : public GateGroup<HairSelectorDoor> {};
