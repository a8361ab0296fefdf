#pragma once
// The level's skin-tone gate rows: Initialize finds every SkinToneSelector under it and initialises them in
// hierarchy order (List is the SkinToneSelectorList). Owned by the level content; main loop only.
#include "track/GateGroup.h"
#include "track/SkinToneSelector.h"

class SkinToneSelectors : public GateGroup<SkinToneSelector> {};
