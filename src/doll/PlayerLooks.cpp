// Player: appearance operations, sizes, skill and club poses.
#include <algorithm>

#include "core/Animations.h"
#include "doll/BodyPart.h"
#include "doll/BodyRig.h"
#include "doll/DollPalette.h"
#include "doll/Player.h"
#include "platform/animation/Animator.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"

namespace {

// Tolerates a null object, so a prop or hair model the doll lacks is skipped and callers need no
// test of their own.
void Show(platform::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

// Works on the list of current parts, as do SetDress, SetDirt and Clean. All four dereference each
// entry directly, so CurrentBodyParts must hold no null when they run.
void Player::SetSkin(SkinTone tone) {
    for (BodyPart* part : CurrentBodyParts) part->UpdateSkinToneTo(tone);
}

void Player::SetDress(ClothType cloth) {
    for (BodyPart* part : CurrentBodyParts) part->SetDress(cloth);
}

void Player::SetDirt() {
    for (BodyPart* part : CurrentBodyParts) part->SetDirt();
}

void Player::Clean() {
    for (BodyPart* part : CurrentBodyParts) part->Clean();
}

// Hides every model before showing one, so two styles are not left showing together. Default stops
// after the hiding and leaves the doll without a visible hair model. HairType is recorded before
// the range check, so it keeps the requested style even when no model is found for it.
void Player::SetHair(::HairType hairType) {
    for (platform::GameObject* hair : Hairs) Show(hair, false);
    HairType = hairType;
    if (hairType == ::HairType::Default) return;
    // The enum value is the index into Hairs, so the list must stay in enum order. With four
    // models, value 3 picks the last one and value 4 is refused.
    const int index = static_cast<int>(hairType);
    if (index < 0 || index >= static_cast<int>(Hairs.size())) return;  // a style this doll has no model for
    SelectedHair = Hairs[static_cast<std::size_t>(index)];
    Show(SelectedHair, true);
    // Each newly shown style starts out black. A caller that wants another colour has to call
    // SetHairColor after SetHair, not before.
    SetHairColor(HairColors::Black);
}

void Player::SetHairColor(HairColors color) {
    // With no hair selected, HairColor keeps its old value too. Past this point the colour is
    // recorded even if there is no renderer or palette to paint with.
    if (!SelectedHair) return;
    HairColor = color;
    auto* renderer = SelectedHair->GetComponentInChildren<platform::Renderer>(true);
    const DollPalette* palette = DollPalette::Of(*this);
    if (renderer && palette)
        renderer->GetMaterial().SetColor(platform::Material::BASE_COLOR, palette->GetHairColor(color));
}

void Player::ResizeBodyPart(SizableArea area, BodyPartSize size) {
    // A missing pelvis or rig gives nullptr; the sizes are then still applied and just the turn is
    // skipped.
    platform::Transform* rig =
        mPelvis && mPelvis->BaseBodyRig ? &mPelvis->BaseBodyRig->GetTransform() : nullptr;
    // The root's yaw decides the rig's turn so that the two add up to the same facing. For hips,
    // yaw 0 gives rig 0 and yaw 180 gives rig 180, a sum of 0 or a full circle. For breasts, yaw 0
    // gives 180 and yaw 180 gives 0, so the sum is 180, the opposite side. At exactly 90 both
    // areas give 180.
    const float yaw = GetTransform().LocalEulerAngles().y;
    if (area == SizableArea::Hips) {
        for (BodyParts which : {BodyParts::Pelvis, BodyParts::LeftLeg, BodyParts::RightLeg})
            if (BodyPart* part = GetBodyPart(which)) part->IncreaseSizeOfBodyPart(SizableArea::Hips, size);
        if (rig) rig->SetLocalEulerAngles({0, yaw < 90.0f ? 0.0f : 180.0f, 0});
    } else if (area == SizableArea::Breasts) {
        if (BodyPart* part = GetBodyPart(BodyParts::Pelvis))
            part->IncreaseSizeOfBodyPart(SizableArea::Breasts, size);
        if (rig) rig->SetLocalEulerAngles({0, yaw > 90.0f ? 0.0f : 180.0f, 0});
    }
}

void Player::TurnModelSideOn() {
    if (!CurrentPlayerModel) return;
    // The pelvis sits off the model's origin once steering has moved it; turned about that origin it
    // would swing round to the other side of the track (a doll steered right landed on the left).
    platform::Transform* pelvis = PelvisRig();
    // The position has to be read before the model turns; read afterwards it would already be the
    // displaced one. The zero vector merely fills in when there is no pelvis and is then not
    // written back.
    const platform::Vector3 at = pelvis ? pelvis->Position() : platform::Vector3{};
    CurrentPlayerModel->GetTransform().SetLocalEulerAngles({0, 90, 0});
    if (pelvis) pelvis->SetPosition(at);
}

void Player::SetSkill(PlayerSkills skill) {
    EnableAnimator();
    // A skill enters KnownSkills once, however often it is set, and does so even if the table
    // below has no pose for it.
    if (std::find(KnownSkills.begin(), KnownSkills.end(), skill) == KnownSkills.end())
        KnownSkills.push_back(skill);
    struct Pose {
        PlayerSkills Skill;
        platform::GameObject* Prop;
        const std::string* Trigger;
        bool TurnModel;
    };
    // The table is built on each call because its prop pointers are members of this particular
    // doll. Props may be null, but Trigger is dereferenced without a test, so every row needs one.
    const Pose poses[] = {
        {PlayerSkills::BellyDance, nullptr, &Animations::BELLY_DANCE, false},
        {PlayerSkills::Twerk, nullptr, &Animations::TWERK, true},
        {PlayerSkills::Guitar, Guitar, &Animations::GUITAR, false},
        {PlayerSkills::Saxophone, Saxophone, &Animations::SAXOPHONE, false},
        {PlayerSkills::Cleaning, Mop, &Animations::CLEANING, false},
        {PlayerSkills::YogaAir, nullptr, &Animations::YOGA_AIR, true},
        {PlayerSkills::YogaPike, nullptr, &Animations::YOGA_PIKE, true},
    };
    for (const Pose& pose : poses) {
        if (pose.Skill != skill) continue;
        // Shows this pose's prop without hiding another pose's. Putting props away is left to
        // CloseSkillObjects or to the end of SkillSequence.
        Show(pose.Prop, true);
        SetAnimTrigger(*pose.Trigger);
        if (pose.TurnModel) TurnModelSideOn();
        return;
    }
}

// Poses the doll in the same way as SetSkill but leaves KnownSkills alone, so showing an animation
// does not teach the doll a skill.
void Player::SetDollAnim(DollAnim anim) {
    EnableAnimator();
    struct Pose {
        DollAnim Anim;
        platform::GameObject* Prop;
        const std::string* Trigger;
        bool TurnModel;
    };
    const Pose poses[] = {
        {DollAnim::BellyDance, nullptr, &Animations::BELLY_DANCE, false},
        {DollAnim::HipHopDance, nullptr, &Animations::HIPHOP_DANCE, true},
        {DollAnim::Guitar, Guitar, &Animations::GUITAR, false},
        {DollAnim::Saxophone, Saxophone, &Animations::SAXOPHONE, false},
        {DollAnim::Sing, nullptr, &Animations::SING, false},
        {DollAnim::DeactiveMode, nullptr, &Animations::PLAYER_DEACTIVE_MODE, false},
    };
    // DancingMoschino has no pose of its own: the animator is on and the doll keeps its pose.
    for (const Pose& pose : poses) {
        if (pose.Anim != anim) continue;
        Show(pose.Prop, true);
        SetAnimTrigger(*pose.Trigger);
        if (pose.TurnModel) TurnModelSideOn();
        return;
    }
}

void Player::CloseSkillObjects() {
    Show(Saxophone, false);
    Show(Mop, false);
    Show(Guitar, false);
}
