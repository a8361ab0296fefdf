#pragma once
// The permanent finish platform at the end of every track, which is also the doorway to the idle club.
// The level manager places it 13.5 beyond the current track's end and initialises it once.
//
// It carries the finish line, the end-of-level skill doors (rebuilt from the level's content at every
// run's start: a row of doors in the double frame, or the single frame alone), the lift that raises the
// doll while it performs, the sign with the next level's number, the next-level trigger of the club
// and the club's pieces (tip box, customers' spawn point, the club's own root "ClubRoot").
//
// Scene references are set by FinishBuilder before Initialize; any may be missing. Doors are copies
// of the level manager's skill door template (the track's skill doors, without a row) under their
// anchors: entering one hands the choice here (ChildTriggered). One door per skill the level lists, as
// many as there are anchors; the anchors in use are spread over the frame for their number
// (FinishDoorLayout). Main loop only.
#include <string>
#include <vector>

#include "core/CustomBehaviour.h"
#include "core/Enums.h"
#include "finish/FinishDoorLayout.h"
#include "track/FinishSkillChoice.h"

class FinishLine;
class NextLevelTrigger;
class SkillDoor;
class LevelEndClient;

class LevelFinishPlatform : public CustomBehaviour, public SkillChoiceReceiver {
public:
    static constexpr float LIFT_UP_Y = -2.2f;
    static constexpr float LIFT_DOWN_Y = -4.8f;
    static constexpr float LIFT_SECONDS = 1.0f;
    static constexpr float NARROW_DOOR_WIDTH = FinishDoorLayout::NARROW_DOOR_WIDTH;
    static constexpr float WIDE_DOOR_WIDTH = FinishDoorLayout::WIDE_DOOR_WIDTH;  // fewer than three doors

    // The club's tip box; initialised here once it exists.
    CustomBehaviour* TipBox = nullptr;
    ::FinishLine* FinishLine = nullptr;
    ::NextLevelTrigger* NextLevelTrigger = nullptr;
    platform::Text* LevelNumber = nullptr;
    std::vector<LevelEndClient*> levelEndClients;
    platform::Transform* PlayerPos = nullptr;
    // Where the camera flies when she steps on the podium (her performance), and where it stands on
    // the result page; without a performance place it flies straight to the last one.
    platform::Transform* CameraPerformPos = nullptr;
    platform::Transform* CameraFinalPos = nullptr;
    platform::Transform* Lift = nullptr;
    std::vector<platform::Transform*> DoorAnchors;
    platform::GameObject* SingleDoor = nullptr;
    platform::GameObject* DoubleDoor = nullptr;
    platform::Transform* CustomerSpawnPos = nullptr;
    platform::Transform* Target = nullptr;
    // The root object the idle club builds under.
    platform::Transform* ClubRoot = nullptr;

    void Initialize(::GameManager& gameManager) override;
    void StartLevelFinishSequence(PlayerSkills skill);
    void ChildTriggered(SkillDoor& door) override;
    void LiftPlayerUp();
    void ResetLiftPosition();
    void OnLevelReplayed();
    void PlayNPCWinAnimation();

    void OnStartGame() { CreateDoors(); }
    void OnLevelCompleted();
    void OnIdleExit() { ResetLiftPosition(); }

    const std::vector<SkillDoor*>& SkillDoors() const { return mSkillDoors; }
    // The skill the last finish sequence started with; MAX for none (or none yet).
    PlayerSkills LastSkill() const { return mLastSkill; }
    bool FinishStarted() const { return mFinishStarted; }

protected:
    void UnsubscribeEvents(::GameManager& gameManager) override;

private:
    void CreateDoors();
    void DestroyDoors();
    void PlaceDoorAnchors(std::size_t doors);

    std::vector<SkillDoor*> mSkillDoors;
    PlayerSkills mLastSkill = PlayerSkills::MAX;
    bool mFinishStarted = false;
};
