#pragma once
// The level's clothes gate rows: Initialize finds every ClothesChangerDoor under it and initialises them in
// hierarchy order (List is the ClothesChangerDoor list). Owned by the level content; main loop only.
#include "track/ClothesChangerDoor.h"
#include "track/GateGroup.h"

class ClothesChangerDoors : public GateGroup<ClothesChangerDoor> {};
