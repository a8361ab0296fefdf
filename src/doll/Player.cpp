#include "doll/Player.h"

#include <algorithm>

#include "core/Animations.h"
#include "core/GameManager.h"
#include "doll/BodyPart.h"
#include "doll/BodyPartChunk.h"
#include "doll/BodyRig.h"
#include "doll/DollCamera.h"
#include "doll/DollHud.h"
#include "doll/DollPoser.h"
#include "doll/PlayerManager.h"
#include "doll/UIDollHP.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TransformTween.h"
#include "platform/util/DebugLog.h"
#include "services/RemoteConfigManager.h"

void Player::Initialize(::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    mPlayerManager = gameManager.PlayerManager;
    if (mPlayerManager) mPlayerManagerLife = mPlayerManager->Watch();
    // Without a remote config the speeds keep the values they already have. The current speed is
    // copied from the default afterwards, so it picks up a configured value.
    if (const auto* config = gameManager.RemoteConfigManager) {
        DefaultMoveSpeed = config->GetMovingSpeed();
        SwipeSpeed = config->GetSwipeSpeed();
        RotSpeed = config->GetRotSpeed();
    }
    mCurrentMoveSpeed = DefaultMoveSpeed;
    if (PoolParticle) PoolParticle->SetActive(false);
    if (UIDollHP) UIDollHP->Initialize(gameManager);
    mShownHp = -1;
    for (BodyPart* part : CurrentBodyParts) part->Initialize(gameManager);
    mPelvis = GetBodyPart(BodyParts::Pelvis);
    ChangeState(::PlayerState::Idle);
    // The flag keeps a repeated Initialize from subscribing twice, which would run each handler
    // twice per event.
    if (!mSubscribed) {
        gameManager.OnStartGame.Subscribe(this, &Player::OnStartGame);
        gameManager.OnLevelCompleted.Subscribe(this, &Player::OnLevelCompleted);
        gameManager.OnLevelFailed.Subscribe(this, &Player::OnLevelFailed);
        mSubscribed = true;
    }
}

void Player::UnsubscribeEvents(::GameManager& gameManager) {
    // Both a placement in the club and a later teardown can get here, so the second call must find
    // nothing left to remove.
    if (!mSubscribed) return;
    gameManager.OnStartGame.Unsubscribe(this, &Player::OnStartGame);
    gameManager.OnLevelCompleted.Unsubscribe(this, &Player::OnLevelCompleted);
    gameManager.OnLevelFailed.Unsubscribe(this, &Player::OnLevelFailed);
    mSubscribed = false;
}

void Player::OnDestroy() {
    // A doll that is gone must not stay reachable as the run's doll. When the whole scene is torn
    // down the player manager may already be gone: only a live one is told.
    if (mPlayerManager && !mPlayerManagerLife.expired() && mPlayerManager->CurrentPlayer == this)
        mPlayerManager->CurrentPlayer = nullptr;
    mPlayerManager = nullptr;
    CustomBehaviour::OnDestroy();
}

void Player::DestroyAction() {
    if (::GameManager* gameManager = GetGameManager()) UnsubscribeEvents(*gameManager);
}

// --- states and the run

platform::Animator* Player::DollAnimator() {
    return GetGameObject().GetComponentInChildren<platform::Animator>(true);
}

void Player::EnableAnimator() {
    if (platform::Animator* animator = DollAnimator()) animator->SetEnabled(true);
}

void Player::SetAnimTrigger(const std::string& trigger) {
    if (platform::Animator* animator = DollAnimator()) animator->SetTrigger(trigger);
}

// The state is recorded even when the doll has no animator. Idle only fires its trigger and leaves
// the enabled flag as it was, while Sit also switches the animator back on, since Run may have
// left it off.
void Player::ChangeState(::PlayerState state) {
    PlayerState = state;
    platform::Animator* animator = DollAnimator();
    if (!animator) return;
    switch (state) {
        case ::PlayerState::Idle:
            animator->SetTrigger(Animations::PLAYER_IDLE);
            break;
        case ::PlayerState::Run:
            // With the animator off, DollPoser takes its pose from the distance the root travels
            // instead of from an animator state.
            animator->SetEnabled(false);
            break;
        case ::PlayerState::Sit:
            animator->SetEnabled(true);
            animator->SetTrigger(Animations::PLAYER_SIT);
            break;
        default:
            break;
    }
}

void Player::OnStartGame() {
    mRunState = DollRunState::Running;
    mFellOffTrack = false;
    // The floor of the level she stands in (her parent's); a doll outside a level has no track.
    if (platform::Transform* level = GetTransform().Parent()) mTrack.Survey(*level);
    DollCamera::TranslateCamera(GetGameManager(), DollCameraOption::InGame, 1.0f);
    ChangeState(::PlayerState::Run);
    ChangeRagdollStateTo(false);
    Invoke("ActivateInputAndMoving", START_DELAY_SECONDS, [this] { ActivateInputAndMoving(); });
}

void Player::ActivateInputAndMoving() {
    MovingEnabled = true;
    SwipeEnabled = true;
}

void Player::OnLevelCompleted() {
    mRunState = DollRunState::Finished;
    StopAndHold();
}

void Player::OnLevelFailed() {
    mRunState = DollRunState::Failed;
    StopAndHold();
}

void Player::StopAndHold() {
    // Held hips are placed by DollPoser only while the animator is enabled, so holding the bodies
    // alone would leave the pelvis out of the end pose.
    EnableAnimator();
    ChangeRagdollStateTo(true);
    MovingEnabled = false;
    SwipeEnabled = false;
}

void Player::Update() {
    FailIfOffTrack();
    if (!MovingEnabled) return;
    const float step = mCurrentMoveSpeed * GetEngine().GetTime().DeltaTime();
    GetTransform().Translate({0, 0, step}, platform::Space::World);
}

void Player::FailIfOffTrack() {
    if (mRunState != DollRunState::Running || LevelEndSequenceActive) return;
    const platform::Transform* pelvis = PelvisRig();
    if (!pelvis || !mTrack.IsOffTrack(pelvis->Position())) return;
    const platform::Vector3 at = pelvis->Position();
    platform::DebugLog::Log("Player: she left the track at x " + std::to_string(at.x) + ", y " +
                            std::to_string(at.y) + ", z " + std::to_string(at.z) + "; the run fails");
    mFellOffTrack = true;
    // The held pose stands her over her root: the root goes to where she fell, so she stays there.
    const DollPoser* poser = CurrentPlayerModel ? CurrentPlayerModel->GetComponent<DollPoser>() : nullptr;
    const float standHeight = poser ? poser->Tuning.StandHeight : 0.0f;
    GetTransform().SetPosition({at.x, at.y - standHeight, at.z});
    ::GameManager* gameManager = GetGameManager();
    if (gameManager) gameManager->LevelFailed();
    // Failed without a game manager to hear it, she still stops here.
    if (mRunState == DollRunState::Running) OnLevelFailed();
}

void Player::ChangeRagdollStateTo(bool state) {
    if (!state) FinishSlide();
    for (platform::Rigidbody* body : GetGameObject().GetComponentsInChildren<platform::Rigidbody>(true))
        body->SetIsKinematic(state);
    if (!state && mPelvis) mPelvis->RotationFix();
}

platform::Transform* Player::PelvisRig() const {
    if (!mPelvis || !mPelvis->BaseBodyRig) return nullptr;
    return &mPelvis->BaseBodyRig->GetTransform();
}

platform::Rigidbody* Player::PelvisBody() const {
    platform::Transform* rig = PelvisRig();
    return rig ? rig->GetGameObject().GetComponent<platform::Rigidbody>() : nullptr;
}

platform::Transform* Player::GetAnchorPoint() const {
    return PelvisRig();
}

void Player::UpdateHorizontalInput(float v) {
    if (!SwipeEnabled) return;
    platform::Rigidbody* body = PelvisBody();
    if (!body) return;
    body->AddTorque({0, RotSpeed * v, 0}, platform::ForceMode::Impulse);
    body->SetVelocity({SwipeSpeed * v, 0, 0});
    // The balancer keeps the hips' sideways motion to what the steering gives them.
    if (DollPoser* poser = CurrentPlayerModel ? CurrentPlayerModel->GetComponent<DollPoser>() : nullptr)
        poser->Steer(SwipeSpeed * v);
}

// --- body parts

BodyPart* Player::GetBodyPart(BodyParts part) const {
    for (BodyPart* candidate : CurrentBodyParts)
        if (candidate->CurrentBodyPart == part) return candidate;
    return nullptr;
}

bool Player::IsHaveLegs() const {
    const BodyPart* left = GetBodyPart(BodyParts::LeftLeg);
    const BodyPart* right = GetBodyPart(BodyParts::RightLeg);
    // One active leg is enough; a leg missing from the part list counts as lost.
    return (left && left->isActive) || (right && right->isActive);
}

std::vector<BodyPart*> Player::PartsInScanOrder() const {
    // Sorts a copy, so the order of CurrentBodyParts stays as it was. Parts with equal IDs keep
    // their list order, which makes the choice of part repeatable.
    std::vector<BodyPart*> parts = CurrentBodyParts;
    std::stable_sort(parts.begin(), parts.end(),
                     [](const BodyPart* a, const BodyPart* b) { return a->ID > b->ID; });
    return parts;
}

void Player::DestroyBodyPart(BodyParts part, BodyPartArea area) {
    if (part == BodyParts::Pelvis) {
        // A hit on the pelvis costs the doll its highest-ID other part; the pelvis itself stays.
        for (BodyPart* candidate : PartsInScanOrder()) {
            if (!candidate->isActive) continue;
            if (candidate->CurrentBodyPart != BodyParts::Pelvis) candidate->DeactivatePart(area);
            // Stops at the first active part whatever it is, so one hit costs at most one part,
            // and none when the pelvis itself comes first.
            break;
        }
    } else if (BodyPart* target = GetBodyPart(part)) {
        target->DeactivatePart(area);
    }
    if (part == BodyParts::Head && SelectedHair) {
        SelectedHair->SetActive(false);
        SelectedHair = nullptr;
    }
}

void Player::RepairBodyPart() {
    for (BodyPart* part : PartsInScanOrder())
        if (part->HasAnyDeactivatedPart()) {
            part->RepairBodyPartChunks(1);
            return;
        }
}

void Player::InsertBodyPart() {
    // The press gives back the first missing part: one switched off, or one cut off (a cut leaves
    // the part's object on and only takes its chunks and rigs, so the object alone does not tell).
    for (BodyPart* part : PartsInScanOrder()) {
        if (part->GetGameObject().ActiveInHierarchy() && part->isActive) continue;
        if (part->CurrentBodyPart == BodyParts::Head && SelectedHair) SelectedHair->SetActive(true);
        part->ActivatePart();
        return;
    }
}

int Player::GetHPofDoll() const {
    int hp = 0;
    for (const BodyPart* part : CurrentBodyParts) {
        if (part->CurrentBodyPart == BodyParts::Pelvis) continue;
        // A part scores 2 only with all its chunks active; one lost chunk drops it to 0. Three
        // parts besides the pelvis, one of them damaged, give 4. A part with no chunks counts as
        // whole.
        const bool whole = std::all_of(part->BodyPartChunks.begin(), part->BodyPartChunks.end(),
                                       [](const BodyPartChunk* chunk) { return chunk->isActive; });
        if (whole) hp += 2;
    }
    return hp;
}

// --- skin score

void Player::UpdateSkin(SkinUpdate update) {
    if (update == SkinUpdate::Decrease) {
        SkinCount = std::max(0, SkinCount - 1);
        DollHud::UpdateScoreSliderValue(GetGameManager(), SkinCount);
        // Paints the step just given up: going from 5 to 4 repaints step 4, the same one that the
        // rise from 4 to 5 painted as skin. At 0 the count stays and step 0 is painted again.
        for (BodyPart* part : CurrentBodyParts) part->PaintBodyParts(SkinCount, PlayerTexture::Robot);
        return;
    }
    ++mSkinCounter;
    // Only every third increase raises the score: calls 1 and 2 just count, call 3 adds a point.
    // Decreases leave this counter alone.
    if (mSkinCounter % 3 != 0) return;
    SkinCount = std::min(SkinCount + 1, MAX_SKIN_COUNT);
    for (BodyPart* part : CurrentBodyParts) part->PaintBodyParts(SkinCount - 1, PlayerTexture::Skin);
    DollHud::UpdateScoreSliderValue(GetGameManager(), SkinCount);
    if (SparkParticles.empty()) return;
    // The last spark of the list never takes part (with one entry, that one plays).
    const int count = static_cast<int>(SparkParticles.size());
    mRandomParticleSelector = count <= 1 ? 0 : GetEngine().Rng().Range(0, count - 1);
    SparkParticles[static_cast<std::size_t>(mRandomParticleSelector)]->Play();
}

void Player::EraseAllSkin() {
    // Fixed before the loop because each pass lowers SkinCount; testing the live value would stop
    // about halfway. From 3 it makes four passes, painting steps 2, 1, 0 and 0.
    const int times = SkinCount + 1;
    for (int i = 0; i < times; ++i) UpdateSkin(SkinUpdate::Decrease);
}

// --- alignment under gates

void Player::SlideTo(float x, bool afterActivateRagdoll, bool wholeBody) {
    platform::Transform* rig = PelvisRig();
    if (!rig) return;
    if (mSlide.IsActive()) mSlide.Kill();  // a new door takes over
    platform::SequenceHandle slide = GetEngine().Tweens().Sequence();
    slide.SetTarget(Watch()).SetUpdate(platform::TweenUpdateMode::Fixed);
    slide.AppendCallback([this, wholeBody] {
        if (wholeBody) {
            ChangeRagdollStateTo(true);
        } else if (platform::Rigidbody* body = PelvisBody()) {
            body->SetIsKinematic(true);
        }
    });
    slide.Append(platform::TransformTween::MoveX(*rig, x, 0.1f).SetEase(platform::Ease::Linear));
    if (afterActivateRagdoll)
        slide.AppendCallback([this] {
            mSlide.Reset();  // done: the release below must not cut it short
            ChangeRagdollStateTo(false);
        });
    mSlide = slide;
    mSlideX = x;
}

void Player::FinishSlide() {
    if (!mSlide.IsActive()) return;
    mSlide.Kill();
    mSlide.Reset();
    // The routines let the doll go after about the slide's time, counted on the frame clock while
    // the slide runs on the fixed steps: it may still be a step short. Let go there, she would
    // run on short of the door (or be jerked the rest of the way while loose).
    if (platform::Transform* rig = PelvisRig()) {
        const platform::Vector3 at = rig->Position();
        rig->SetPosition({mSlideX, at.y, at.z});
    }
}

void Player::AlignPlayer(float x, bool afterActivateRagdoll) {
    SlideTo(x, afterActivateRagdoll, true);
}

void Player::LockPelvis(float x, bool afterActivateRagdoll) {
    SlideTo(x, afterActivateRagdoll, false);
}

void Player::RotatePlayer() {
    platform::Transform* rig = PelvisRig();
    if (!rig) return;
    const float yaw = GetTransform().LocalEulerAngles().y;
    // Snaps to one of two headings and clears any tilt: a root yaw of 45 gives 0, a yaw of 90
    // gives 180.
    rig->SetLocalEulerAngles({0, yaw < 90.0f ? 0.0f : 180.0f, 0});
}

// --- level end and the club

void Player::CheckLevelEnd(PlayerSkills skill) {
    // The first active part in scan order decides alone. If it is the pelvis, the level fails at
    // once; any other part shows the skill and completes the level after the delay. With no active
    // part neither happens.
    for (BodyPart* part : PartsInScanOrder()) {
        if (!part->isActive) continue;
        if (part->CurrentBodyPart == BodyParts::Pelvis) {
            if (::GameManager* gameManager = GetGameManager()) gameManager->LevelFailed();
        } else {
            Invoke("InvokeLevelCompleted", LEVEL_COMPLETED_DELAY_SECONDS, [this] { InvokeLevelCompleted(); });
            SetSkill(skill);
        }
        return;
    }
}

void Player::InvokeLevelCompleted() {
    if (::GameManager* gameManager = GetGameManager()) gameManager->LevelCompleted();
}

void Player::PutPlayerAsDoll(platform::Transform& parent, DollAnim anim) {
    platform::Transform& root = GetTransform();
    root.SetParent(&parent, true);
    root.SetLocalPosition(platform::Vector3::Zero());
    root.SetLocalRotation(platform::Quaternion::Identity());
    // Drops the run events, so a doll standing in the club does not start running when the next
    // game starts.
    DestroyAction();
    SetDollAnim(anim);
}

void Player::ActivateHpUI(int hp, float rotation) {
    if (!UIDollHP) return;
    UIDollHP->GetGameObject().SetActive(true);
    UIDollHP->ActivateHP(hp, rotation);
    mShownHp = hp;
}

void Player::UpdateHp(int hp) {
    if (!UIDollHP) return;
    UIDollHP->UpdateHpOnUI(hp);
    // A hidden gauge still receives the new value, but ShownHp reports only what is on display.
    if (UIDollHP->GetGameObject().ActiveSelf()) mShownHp = hp;
}
