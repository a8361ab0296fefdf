#pragma once
// Where a skill door without a row (one of the finish platform's doors) hands the doll's choice
// on: to the level manager's finish platform, through SkillChoiceReceiver::ChildTriggered.
//
// The one place the gates call the finish platform: its class derives from SkillChoiceReceiver
// (or this function calls it directly once it exists). A game without a finish platform, or one
// that does not take the choice, logs the dropped choice. Main loop only.
class SkillDoor;

class SkillChoiceReceiver {
public:
    virtual ~SkillChoiceReceiver() = default;
    virtual void ChildTriggered(SkillDoor& door) = 0;
};

namespace FinishSkillChoice {
// Returns whether a finish platform took the choice.
bool Hand(SkillDoor& door);
}  // namespace FinishSkillChoice
