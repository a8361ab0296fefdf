// Player: the transformation routines and their starters. A "frame" wait resumes at the end of the
// current frame; every other wait counts game time.
#include "core/Animations.h"
#include "doll/BodyPart.h"
#include "doll/BodyRig.h"
#include "doll/DollCamera.h"
#include "doll/Player.h"
#include "platform/engine/Engine.h"
#include "platform/routine/Routine.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TransformTween.h"
#include "track/BodyResizer.h"
#include "track/SkillDoor.h"
#include "track/SkillSelector.h"

namespace {

void Show(platform::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void Player::StartBodyResizeSequence(const DollResizeOrder& resizer) {
    // The routine takes its order by value, so it holds its own copy across the waits and the
    // caller's object may go away meanwhile.
    StartRoutine(BodyResizerSequence(resizer));
}

void Player::StartBodyResizeSequence(const BodyResizer& resizer) {
    // Reduces the track object to the plain values the routine needs. Without a MidGroup the
    // transform is null and the resize starts with no approach wait.
    StartBodyResizeSequence(DollResizeOrder{resizer.SizableArea, resizer.BodyPartSize,
                                            resizer.MidGroup ? &resizer.MidGroup->GetTransform() : nullptr});
}

void Player::StartHairChangingSequence(::HairType hairType, HairSelectorDoor* /*door*/) {
    StartRoutine(HairChangeSequence(hairType));
}

void Player::StartHairColorChangingSequence(HairColors hairColor, HairColorSelectorDoor* /*door*/) {
    StartRoutine(HairColorChangeSequence(hairColor));
}

void Player::StartSkillSequence(PlayerSkills skill, const DollSkillStand& door) {
    StartRoutine(SkillSequence(skill, door));
}

void Player::StartSkillSequence(PlayerSkills skill, const SkillDoor& door) {
    const SkillSelector* row = door.ParentSkillSelector;
    // A door without a row yields an empty stand, which SkillSequence refuses before it changes
    // anything.
    StartSkillSequence(skill, row ? DollSkillStand{row->PlayerPos, row->Lift} : DollSkillStand{});
}

void Player::StartLevelFinishSequence(platform::Transform& playerPos, PlayerSkills skill,
                                      DollFinishStage stage) {
    // The stand goes in by address, so the routine must allow for its being destroyed while it
    // waits. The stage is moved into the routine, which then owns it.
    StartRoutine(LevelFinishSequence(&playerPos, skill, std::move(stage)));
}

void Player::CleanInPool() {
    StartRoutine(PlayPoolBubbleParticle());
}

platform::Routine Player::BodyResizerSequence(DollResizeOrder resizer) {
    // Swiping stays off from here through the approach and the resize, and returns on the last
    // line.
    SwipeEnabled = false;
    DollCamera::TranslateCamera(GetGameManager(), DollCameraOption::BodyResize, 0.5f);
    if (resizer.MidGroup) {
        // The group can be destroyed while the doll approaches. Its life is therefore tested
        // before each use of the pointer, and if it has gone the wait ends and the resize still
        // takes place.
        const platform::WeakLife midGroupLife = resizer.MidGroup->GetGameObject().Watch();
        while (!midGroupLife.expired() &&
               resizer.MidGroup->Position().z - GetTransform().Position().z >= RESIZE_START_DISTANCE)
            co_await platform::EndOfFrame();
    }
    // The doll runs at half speed for the one second after the loop, then at full speed again.
    // Swiping comes back 1.3 seconds after the resize: 1.0 plus 0.3.
    mCurrentMoveSpeed = DefaultMoveSpeed * 0.5f;
    ResizeBodyPart(resizer.SizableArea, resizer.BodyPartSize);
    co_await platform::WaitForSeconds(1.0f);
    mCurrentMoveSpeed = DefaultMoveSpeed;
    DollCamera::TranslateCamera(GetGameManager(), DollCameraOption::InGame, 1.0f);
    co_await platform::WaitForSeconds(0.3f);
    ChangeRagdollStateTo(false);
    SwipeEnabled = true;
}

platform::Routine Player::HairChangeSequence(::HairType hairType) {
    const BodyPart* head = GetBodyPart(BodyParts::Head);
    // Hair needs an active head. Without one nothing is changed on it, and the routine just waits
    // before switching the ragdoll state.
    if (head && head->isActive) {
        // The flag is shared with HairColorChangeSequence, so a style or colour request that
        // arrives during the 0.11 second wait is dropped, not queued.
        if (HairSequenceActive) co_return;
        HairSequenceActive = true;
        SetHair(hairType);
        co_await platform::WaitForSeconds(0.11f);
        SwipeEnabled = true;
        ChangeRagdollStateTo(false);
        mCurrentMoveSpeed = DefaultMoveSpeed;
        HairSequenceActive = false;
    } else {
        co_await platform::WaitForSeconds(0.5f);
        ChangeRagdollStateTo(false);
    }
}

platform::Routine Player::HairColorChangeSequence(HairColors hairColor) {
    const BodyPart* head = GetBodyPart(BodyParts::Head);
    // Colouring also needs a selected hair model, since SetHairColor would do nothing without one.
    if (head && head->isActive && SelectedHair) {
        if (HairSequenceActive) co_return;
        HairSequenceActive = true;
        RotatePlayer();
        SetHairColor(hairColor);
        co_await platform::WaitForSeconds(0.11f);
        SwipeEnabled = true;
        ChangeRagdollStateTo(false);
        mCurrentMoveSpeed = DefaultMoveSpeed;
        HairSequenceActive = false;
    } else {
        co_await platform::WaitForSeconds(0.5f);
        ChangeRagdollStateTo(false);
    }
}

platform::Routine Player::SkillSequence(PlayerSkills skill, DollSkillStand door) {
    // Both refusals come before the first change of state, so a rejected call leaves swiping,
    // camera and speed as they were.
    if (SkillSequenceActive) co_return;
    if (!door.PlayerPos) co_return;  // a door without its row has nowhere to stand the doll
    SwipeEnabled = false;
    SkillSequenceActive = true;
    ChangeRagdollStateTo(true);
    DollCamera::TranslateCamera(GetGameManager(), DollCameraOption::SkillDoor, 0.5f);
    platform::Transform& root = GetTransform();
    const platform::WeakLife standLife = door.PlayerPos->GetGameObject().Watch();
    // The gap is the stand's z minus the doll's: at 30 and 10 it is 20, and it shrinks as the doll
    // runs on. The speed is left alone until after this loop, because a stopped doll would not
    // close the gap.
    while (!standLife.expired() && door.PlayerPos->Position().z - root.Position().z >= SKILL_STAND_DISTANCE)
        co_await platform::EndOfFrame();
    ChangeState(::PlayerState::Idle);
    co_await platform::EndOfFrame();

    mCurrentMoveSpeed = 0.0f;
    EnableAnimator();
    // Checked again because a frame has passed since the loop, and the loop may itself have ended
    // because the stand was gone.
    if (!standLife.expired()) root.SetPosition(door.PlayerPos->Position());
    // Clearing the rotation first makes the half-turn below start from a known facing.
    root.SetLocalRotation(platform::Quaternion::Identity());
    platform::TransformTween::LocalRotate(root, {0, 180, 0}, 0.5f);
    // Doll and lift rise over the same second with the same linear easing, so they move in step to
    // their own heights, 1.0 and 1.15.
    platform::TransformTween::LocalMoveY(root, 1.0f, 1.0f).SetEase(platform::Ease::Linear);
    if (door.Lift)
        platform::TransformTween::LocalMoveY(*door.Lift, 1.15f, 1.0f).SetEase(platform::Ease::Linear);
    SetSkill(skill);
    // The first second of this wait is the rise, which leaves about two seconds of the pose at
    // full height.
    co_await platform::WaitForSeconds(3.0f);

    SetAnimTrigger(Animations::PLAYER_DROP);
    co_await platform::EndOfFrame();

    // Tips the doll by 90 degrees about x while keeping the half-turn. The small rise takes half
    // as long: from 1.0 it reaches 1.1 midway through the wait below.
    platform::TransformTween::LocalRotate(root, {-90, 180, 0}, 1.0f).SetEase(platform::Ease::Linear);
    platform::TransformTween::LocalMoveY(root, root.LocalPosition().y + 0.1f, 0.5f);
    // Undoes the quarter turn that TurnModelSideOn gives the model for some skills.
    if (CurrentPlayerModel)
        CurrentPlayerModel->GetTransform().SetLocalRotation(platform::Quaternion::Identity());
    co_await platform::WaitForSeconds(1.0f);

    ChangeState(::PlayerState::Run);
    co_await platform::EndOfFrame();

    if (platform::Transform* rig = PelvisRig()) {
        // Just the height is replaced; x and z are kept, so any sideways offset of the pelvis
        // survives.
        const platform::Vector3 at = rig->LocalPosition();
        rig->SetLocalPosition({at.x, 1.09f, at.z});
    }
    co_await platform::EndOfFrame();

    ChangeRagdollStateTo(false);
    // Hides all three props because the routine does not remember which one SetSkill showed.
    Show(Guitar, false);
    Show(Saxophone, false);
    Show(Mop, false);
    if (platform::Transform* rig = PelvisRig()) rig->SetLocalEulerAngles({0, rig->LocalEulerAngles().y, -11});
    SwipeEnabled = true;
    mCurrentMoveSpeed = DefaultMoveSpeed;
    DollCamera::SetCanFollowPlayer(GetGameManager(), true);
    DollCamera::TranslateCamera(GetGameManager(), DollCameraOption::InGame, 1.0f);
    // Cleared last, so another stand is ignored until control, speed and camera have been handed
    // back.
    SkillSequenceActive = false;
}

platform::Routine Player::LevelFinishSequence(platform::Transform* playerPos, PlayerSkills skill,
                                              DollFinishStage stage) {
    if (LevelEndSequenceActive) co_return;
    LevelEndSequenceActive = true;
    // Taken before the first wait, while the stand is known to exist; the check after the wait
    // relies on it.
    const platform::WeakLife standLife = playerPos->GetGameObject().Watch();
    co_await platform::WaitForSeconds(0.667f);

    if (CurrentPlayerModel)
        CurrentPlayerModel->GetTransform().SetLocalRotation(platform::Quaternion::Identity());
    mCurrentMoveSpeed = 0.0f;
    if (stage.CameraFinalPos) DollCamera::MoveCamera(GetGameManager(), *stage.CameraFinalPos, 1.0f);
    ChangeRagdollStateTo(true);
    EnableAnimator();
    if (!standLife.expired()) {
        platform::Transform& root = GetTransform();
        // Parenting comes first so that the zero position and identity rotation are measured from
        // the stand. In the reverse order they would refer to the former parent.
        root.SetParent(playerPos, true);
        root.SetLocalPosition(platform::Vector3::Zero());
        root.SetLocalRotation(platform::Quaternion::Identity());
    }
    // MAX stands for no particular skill here and gets the general end pose, with one frame for
    // the trigger before CheckLevelEnd runs. Other values go straight on.
    if (skill == PlayerSkills::MAX) {
        SetAnimTrigger(Animations::LEVEL_END_POSE);
        co_await platform::EndOfFrame();
    }
    CheckLevelEnd(skill);
    if (stage.LiftPlayerUp) stage.LiftPlayerUp();
    co_await platform::WaitForSeconds(1.0f);
    LevelEndSequenceActive = false;
}

platform::Routine Player::PlayPoolBubbleParticle() {
    Show(PoolParticle, true);
    co_await platform::WaitForSeconds(0.75f);
    // The dirt goes halfway through the 1.5 seconds of bubbles, so the change happens while they
    // are still showing.
    Clean();
    co_await platform::WaitForSeconds(0.75f);
    Show(PoolParticle, false);
}
