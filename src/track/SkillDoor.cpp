/*
 * Sets a skill door up and routes the doll's entry. Both setup calls store the skill and then
 * refresh name and picture from it; on entry, the stored parent decides between the row's skill
 * sequence and the finish platform's choice.
 */
#include "track/SkillDoor.h"

#include <string>
#include <string_view>

#include "doll/Player.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/util/EnumTraits.h"
#include "track/FinishSkillChoice.h"
#include "track/GateLabel.h"
#include "track/GateRowTools.h"
#include "track/SkillSelector.h"

void SkillDoor::SetParentAndProperties(SkillSelector* parent, PlayerSkills skill) {
    ParentSkillSelector = parent;
    SkillType = skill;
    ShowPicture();
}

// Leaves the parent at its initial null, which is what later sends an entry to the finish
// platform.
void SkillDoor::SetParentAndProperties(PlayerSkills skill) {
    SkillType = skill;
    ShowPicture();
}

namespace {

// The skill's name as the player reads it: "YogaAir" becomes "YOGA AIR", a space before each word.
std::string ReadableName(std::string_view name) {
    std::string shown;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        // Each capital after the first character gets a space, so "ABCar" would give "A B CAR".
        if (i > 0 && c >= 'A' && c <= 'Z') shown += ' ';
        shown += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return shown;
}

}  // namespace

void SkillDoor::ShowPicture() {
    if (SkillName) SkillName->SetText(ReadableName(platform::EnumName(SkillType)));
    const LevelManager* levels = GateRowTools::Levels(*this);
    // The name is already set here, so it does not depend on a picture or level manager.
    if (!SkillDoorPicture || !levels) return;
    SkillDoorPicture->GetMaterial().SetTexture(platform::Material::BASE_MAP,
                                               levels->GetSkillTexture(SkillType));
}

void SkillDoor::OnDoorEntered(platform::Collider& other) {
    Player* doll = CurrentDoll();
    // A refused touch returns before MarkFired, so it does not use the door up.
    if (!doll || doll->SkillSequenceActive || !IsHeadOrPelvis(other)) return;
    MarkFired();
    if (!ParentSkillSelector) {
        FinishSkillChoice::Hand(*this);
        return;
    }
    ParentSkillSelector->ChildTriggered(*this);
    doll->StartSkillSequence(SkillType, *this);
}
