#pragma once
// The doll: run controller (start, forward run, steering, rag-doll switch, cutting and regaining
// parts, hit points, skin score, gate alignment, the level-end decision, club placement) and its
// transformation routines (hair, hair colour, resize, skill stands, level finish, pool bubbles).
//
// Index: Player.cpp holds the controller, PlayerLooks.cpp the appearance operations and poses,
// PlayerRoutines.cpp the routines.
//
// Life: built by DollBuilder as the root of the "Doll" template; the level set-up calls
// Initialize(GameManager) and hands it to PlayerManager::CurrentPlayer. It subscribes to
// OnStartGame (start running one second later), OnLevelCompleted and OnLevelFailed (stop, hold the
// rag-doll); DestroyAction (also run when destroyed) removes them. Routines run on this component
// and stop with it; their flags (HairSequenceActive, SkillSequenceActive, LevelEndSequenceActive)
// make a second trigger do nothing while one runs. All timings are game time.
//
// Scene references (CurrentPlayerModel, Pelvis, the part list, hairs, props, effects) are set by
// the builder and live as long as the doll. Main loop only.
#include <functional>
#include <string>
#include <vector>

#include "core/CustomBehaviour.h"
#include "core/Enums.h"
#include "doll/DollTrackGuard.h"
#include "doll/SteeringFigures.h"
#include "platform/routine/Routine.h"
#include "platform/tween/SequenceHandle.h"

class BodyPart;
class BodyResizer;
class SkillDoor;
class HairSelectorDoor;
class HairColorSelectorDoor;
class UIDollHP;
class PlayerManager;
namespace platform {
class GameObject;
class ParticleSystem;
class Rigidbody;
class Transform;
}  // namespace platform

// What a body-resizer door (BodyResizer) gives the resize routine: its area and size and its middle group,
// which the doll must come within 1.8 units of (in z) before the resize starts.
struct DollResizeOrder {
    ::SizableArea SizableArea = ::SizableArea::Breasts;
    ::BodyPartSize BodyPartSize = ::BodyPartSize::Small;
    platform::Transform* MidGroup = nullptr;
};

// What a skill door's row (SkillDoor.ParentSkillSelector) gives the skill routine: the stand position and the
// stand's lift.
struct DollSkillStand {
    platform::Transform* PlayerPos = nullptr;
    platform::Transform* Lift = nullptr;
};

// What the finish platform gives the level-finish routine: its final camera place and its lift.
struct DollFinishStage {
    platform::Transform* CameraFinalPos = nullptr;
    std::function<void()> LiftPlayerUp;
};

// Where the doll is in its run, for the state dump: before the start, running, after the level was
// completed or failed.
enum class DollRunState { Waiting, Running, Finished, Failed };

class Player : public CustomBehaviour {
public:
    static constexpr float START_DELAY_SECONDS = 1.0f;
    static constexpr float LEVEL_COMPLETED_DELAY_SECONDS = 1.5f;
    static constexpr int MAX_SKIN_COUNT = 10;
    static constexpr float DEFAULT_MOVING_SPEED = SteeringFigures::RUN_SPEED;
    static constexpr float DEFAULT_SWIPE_SPEED = SteeringFigures::DEFAULT_SWIPE_SPEED;
    static constexpr float DEFAULT_ROT_SPEED = 4.0f;
    static constexpr float RESIZE_START_DISTANCE = 1.8f;
    static constexpr float SKILL_STAND_DISTANCE = 0.1f;

    // --- scene values, in declared order
    ::PlayerState PlayerState = ::PlayerState::Idle;
    platform::GameObject* CurrentPlayerModel = nullptr;
    platform::Transform* Pelvis = nullptr;
    ::UIDollHP* UIDollHP = nullptr;  // HP gauge over a doll placed in the club
    std::vector<platform::ParticleSystem*> SparkParticles;
    std::string BodyPartDestroyParticleEffects;  // template name of the effect made where a part is cut
    platform::GameObject* PoolParticle = nullptr;
    static inline int mRandomParticleSelector = 0;  // shared by all dolls
    int SkinCount = 0;
    int mSkinCounter = 0;
    float DefaultMoveSpeed = DEFAULT_MOVING_SPEED;
    float SwipeSpeed = DEFAULT_SWIPE_SPEED;
    float RotSpeed = DEFAULT_ROT_SPEED;
    float mCurrentMoveSpeed = DEFAULT_MOVING_SPEED;
    bool MovingEnabled = false;
    bool SwipeEnabled = false;
    std::vector<BodyPart*> CurrentBodyParts;
    std::vector<platform::GameObject*> Hairs;  // by HairType value
    std::vector<platform::GameObject*> Dresses;
    platform::GameObject* SelectedHair = nullptr;
    platform::GameObject* Guitar = nullptr;
    platform::GameObject* Saxophone = nullptr;
    platform::GameObject* Mop = nullptr;
    bool SkillSequenceActive = false;
    bool HairSequenceActive = false;
    bool LevelEndSequenceActive = false;
    ::HairType HairType = ::HairType::Default;
    ::HairColors HairColor = ::HairColors::Black;
    std::vector<PlayerSkills> KnownSkills;
    BodyPart* mPelvis = nullptr;

    // --- controller (Player.cpp)
    void Initialize(::GameManager& gameManager) override;
    void ChangeState(::PlayerState state);
    void ActivateInputAndMoving();
    void UpdateHorizontalInput(float v);
    BodyPart* GetBodyPart(BodyParts part) const;
    bool IsHaveLegs() const;
    // true holds every body (kinematic, posed), false lets them go under physics.
    void ChangeRagdollStateTo(bool state);
    void DestroyBodyPart(BodyParts part, BodyPartArea area);
    void RepairBodyPart();
    void InsertBodyPart();
    void UpdateSkin(SkinUpdate update);
    void EraseAllSkin();
    platform::Transform* GetAnchorPoint() const;
    void AlignPlayer(float x, bool afterActivateRagdoll);
    void LockPelvis(float x, bool afterActivateRagdoll);
    void RotatePlayer();
    int GetHPofDoll() const;
    void CheckLevelEnd(PlayerSkills skill);
    void PutPlayerAsDoll(platform::Transform& parent, DollAnim anim);
    void ActivateHpUI(int hp, float rotation);
    void UpdateHp(int hp);
    void DestroyAction();

    // --- appearance (PlayerLooks.cpp)
    void SetSkin(SkinTone tone);
    void SetDress(ClothType cloth);
    void SetDirt();
    void Clean();
    void SetHair(::HairType hairType);
    void SetHairColor(HairColors color);
    void ResizeBodyPart(SizableArea area, BodyPartSize size);
    void SetSkill(PlayerSkills skill);
    void SetDollAnim(DollAnim anim);
    void CloseSkillObjects();

    // --- routines (PlayerRoutines.cpp); each starter runs its routine on this doll
    void StartBodyResizeSequence(const DollResizeOrder& resizer);
    // The door's area, size and middle syringe group.
    void StartBodyResizeSequence(const BodyResizer& resizer);
    void StartHairChangingSequence(::HairType hairType, HairSelectorDoor* door = nullptr);
    void StartHairColorChangingSequence(HairColors hairColor, HairColorSelectorDoor* door = nullptr);
    void StartSkillSequence(PlayerSkills skill, const DollSkillStand& door);
    // The stand of the door's row (PlayerPos, Lift); a door without a row has no stand, and the
    // routine then does nothing.
    void StartSkillSequence(PlayerSkills skill, const SkillDoor& door);
    void StartLevelFinishSequence(platform::Transform& playerPos, PlayerSkills skill,
                                  DollFinishStage stage = {});
    void CleanInPool();

    // The rigid body of the pelvis base rig (steering, alignment); nullptr before Initialize.
    platform::Rigidbody* PelvisBody() const;
    // The hit points shown on the club gauge (ActivateHpUI / UpdateHp); -1 while hidden.
    int ShownHp() const { return mShownHp; }
    DollRunState RunState() const { return mRunState; }
    // The run failed because she left the track (fell through the floor, into a gap, or past a rail).
    bool FellOffTrack() const { return mFellOffTrack; }

    void Update() override;
    // Also stops being the player manager's current doll.
    void OnDestroy() override;

protected:
    void UnsubscribeEvents(::GameManager& gameManager) override;

private:
    void OnStartGame();
    void OnLevelCompleted();
    void OnLevelFailed();
    void StopAndHold();
    // A running doll that has left her track fails the run, as one that lost every part does.
    void FailIfOffTrack();
    void InvokeLevelCompleted();
    std::vector<BodyPart*> PartsInScanOrder() const;
    platform::Transform* PelvisRig() const;
    platform::Animator* DollAnimator();
    void EnableAnimator();
    void SetAnimTrigger(const std::string& trigger);
    void SlideTo(float x, bool afterActivateRagdoll, bool wholeBody);
    // A slide still running when the doll is let go ends at once under its door.
    void FinishSlide();
    // Turns the model side-on for a pose, about the pelvis: the pelvis (and all that hangs from it)
    // stays where steering put it in the world.
    void TurnModelSideOn();

    platform::Routine BodyResizerSequence(DollResizeOrder resizer);
    platform::Routine HairChangeSequence(::HairType hairType);
    platform::Routine HairColorChangeSequence(HairColors hairColor);
    platform::Routine SkillSequence(PlayerSkills skill, DollSkillStand door);
    platform::Routine LevelFinishSequence(platform::Transform* playerPos, PlayerSkills skill,
                                          DollFinishStage stage);
    platform::Routine PlayPoolBubbleParticle();

    bool mSubscribed = false;
    // The player manager that may hold this doll as its current one, watched so a teardown in any
    // order never reaches a freed manager.
    ::PlayerManager* mPlayerManager = nullptr;
    platform::WeakLife mPlayerManagerLife;
    int mShownHp = -1;
    DollRunState mRunState = DollRunState::Waiting;
    DollTrackGuard mTrack;  // surveyed at the start of each run
    bool mFellOffTrack = false;
    platform::SequenceHandle mSlide;  // the last gate slide, while it runs
    float mSlideX = 0.0f;             // where it ends
};
