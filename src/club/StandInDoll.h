#pragma once
// A doll figure the club shows until the run doll's own bridge is installed: it keeps the saved
// record it was built from, its life gauge value and the animation it was last asked to play.
#include <string>

#include "doll/DollData.h"
#include "platform/scene/Component.h"

class StandInDoll : public platform::Component {
public:
    ::DollData Data;
    int ShownHp = 0;
    bool HpShown = false;
    float HpRotation = 0.0f;
    bool AttachedToRun = true;  // false once detached from the run's events
    bool SkillPropsShown = true;
    std::string Animation;
};
