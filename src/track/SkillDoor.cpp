/*
 * Shows the skill on the door and sends an accepted entry one of two ways, chosen by whether
 * ParentSkillSelector is set.
 */
#include "track/SkillDoor.h"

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

// Leaves ParentSkillSelector as it is, so the door must not have been given a row before.
void SkillDoor::SetParentAndProperties(PlayerSkills skill) {
    SkillType = skill;
    ShowPicture();
}

void SkillDoor::ShowPicture() {
    if (SkillName) SkillName->SetText(platform::EnumName(SkillType));
    const LevelManager* levels = GateRowTools::Levels(*this);
    if (!SkillDoorPicture || !levels) return;
    SkillDoorPicture->GetMaterial().SetTexture(platform::Material::BASE_MAP,
                                               levels->GetSkillTexture(SkillType));
}

void SkillDoor::OnDoorEntered(platform::Collider& other) {
    Player* doll = CurrentDoll();
    // An entry refused here does not mark the door, so it can still fire on a later one.
    if (!doll || doll->SkillSequenceActive || !IsHeadOrPelvis(other)) return;
    MarkFired();
    if (!ParentSkillSelector) {
        FinishSkillChoice::Hand(*this);
        return;
    }
    // The row goes first: its doors are off and the doll is being aligned before her sequence
    // starts.
    ParentSkillSelector->ChildTriggered(*this);
    doll->StartSkillSequence(SkillType, *this);
}
