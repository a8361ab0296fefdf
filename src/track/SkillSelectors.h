#pragma once
// The level's skill gate rows: Initialize finds every SkillSelector under it and initialises them in
// hierarchy order (List is the SkillSelectorList). Owned by the level content; main loop only.
#include "track/GateGroup.h"
#include "track/SkillSelector.h"

class SkillSelectors : public GateGroup<SkillSelector> {};
