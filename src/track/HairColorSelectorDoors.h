#pragma once
// The level's hair-colour gate rows: Initialize finds every HairColorSelectorDoor under it and initialises
// them in hierarchy order (List is the ColorSelectorDoorList). Owned by the level content; main loop only.
#include "track/GateGroup.h"
#include "track/HairColorSelectorDoor.h"

class HairColorSelectorDoors : public GateGroup<HairColorSelectorDoor> {};
