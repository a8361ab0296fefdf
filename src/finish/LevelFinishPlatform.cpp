/*
 * Runs the end of a level, from building the skill doors to lifting the doll and recording the
 * result. Each run start clears the finish state and rebuilds the doors from the active level. A
 * door then reports through ChildTriggered, which leads into StartLevelFinishSequence; without
 * doors that method is called directly. The doll receives a stage holding the camera place and a
 * callback, and calls back for the lift. Leaving the club or replaying the level puts the lift
 * down again, and a replay also removes the doll.
 */
#include "finish/LevelFinishPlatform.h"

#include <algorithm>
#include <string>

#include "core/GameManager.h"
#include "doll/Player.h"
#include "doll/PlayerManager.h"
#include "finish/FinishLine.h"
#include "finish/LevelEndClient.h"
#include "finish/NextLevelTrigger.h"
#include "finish/PendingResultKeeper.h"
#include "levels/LevelManager.h"
#include "levels/LevelPrefab.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TransformTween.h"
#include "platform/ui/Text.h"
#include "platform/util/DebugLog.h"
#include "track/GateRowTools.h"
#include "track/SkillDoor.h"

void LevelFinishPlatform::Initialize(::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    // Before the tip box reads its value and the level manager the level number.
    PendingResultKeeper::Settle(gameManager);
    if (TipBox) TipBox->Initialize(gameManager);
    if (FinishLine) {
        // Set before the line is initialised, so it has its platform from the first event on.
        FinishLine->Platform = this;
        FinishLine->Initialize(gameManager);
    }
    if (NextLevelTrigger) NextLevelTrigger->Initialize(gameManager);
    gameManager.OnIdleExit.Subscribe(this, &LevelFinishPlatform::OnIdleExit);
    gameManager.OnStartGame.Subscribe(this, &LevelFinishPlatform::OnStartGame);
    gameManager.OnLevelCompleted.Subscribe(this, &LevelFinishPlatform::OnLevelCompleted);
}

// Mirrors the subscriptions in Initialize one for one; an event added there needs its line here,
// or it would go on calling a platform that is gone.
void LevelFinishPlatform::UnsubscribeEvents(::GameManager& gameManager) {
    gameManager.OnIdleExit.Unsubscribe(this, &LevelFinishPlatform::OnIdleExit);
    gameManager.OnStartGame.Unsubscribe(this, &LevelFinishPlatform::OnStartGame);
    gameManager.OnLevelCompleted.Unsubscribe(this, &LevelFinishPlatform::OnLevelCompleted);
}

void LevelFinishPlatform::DestroyDoors() {
    for (auto it = mSkillDoors.rbegin(); it != mSkillDoors.rend(); ++it)
        if (*it) GetScene().Destroy((*it)->GetGameObject());
    // Emptied together with the destruction, so ChildTriggered never walks over doors of an
    // earlier run.
    mSkillDoors.clear();
}

void LevelFinishPlatform::CreateDoors() {
    // Cleared before any early return, so a level without doors also starts with no finish and no
    // skill on record.
    mFinishStarted = false;
    mLastSkill = PlayerSkills::MAX;
    ::GameManager* gameManager = GetGameManager();
    const LevelPrefab* level = gameManager && gameManager->LevelManager
                                   ? gameManager->LevelManager->GetActivatedLevelPrefab()
                                   : nullptr;
    // True only when a level was found, which also means the game manager exists; the loop below
    // relies on that when it dereferences it.
    const bool withDoors = level && level->IsSkillDoorActive;
    DestroyDoors();
    if (SingleDoor) SingleDoor->SetActive(!withDoors);
    if (DoubleDoor) DoubleDoor->SetActive(withDoors);
    if (!withDoors) return;
    // The smallest of three limits counts: skills listed, MOST_DOORS and anchors. Four skills with
    // three anchors give three doors and a log line; three skills with two anchors give two doors,
    // spaced and sized as a pair.
    const std::size_t doors = std::min(FinishDoorLayout::Doors(level->SkillType.size()), DoorAnchors.size());
    if (level->SkillType.size() > doors)
        platform::DebugLog::Log("LevelFinishPlatform: the level lists " + std::to_string(level->SkillType.size()) +
                                " finish skills and the platform holds " + std::to_string(doors) +
                                " doors; the skills after the first " + std::to_string(doors) + " stay out");
    PlaceDoorAnchors(doors);
    const float width = FinishDoorLayout::TriggerWidth(doors);
    const std::string doorTemplate =
        GateRowTools::TemplateName(*this, &LevelManager::SkillDoorPrefab, "SkillDoor");
    for (std::size_t i = 0; i < doors; ++i) {
        platform::Transform* anchor = DoorAnchors[i];
        // A missing anchor costs its own door only: skill i stays with anchor i, and mSkillDoors
        // comes out shorter than the count.
        if (!anchor) continue;
        SkillDoor* door = GateRowTools::CopyDoor<SkillDoor>(*this, doorTemplate, *anchor);
        if (!door) {
            platform::DebugLog::Log("LevelFinishPlatform: the skill door template built no door");
            // Every door is copied from this same template, so the remaining anchors are not
            // tried. Doors already built stay.
            return;
        }
        door->Initialize(*gameManager);
        door->SetParentAndProperties(level->SkillType[i]);
        // Only the trigger volume takes the finish's width: the door keeps its frame.
        if (platform::BoxCollider* box = door->GetBoxCollider()) {
            const platform::Vector3 size = box->Size();
            // Height and depth come from the template; only x is replaced, with 1.6 for one or two
            // doors and 1.0 for three.
            box->SetSize({width, size.y, size.z});
        }
        mSkillDoors.push_back(door);
    }
}

// The anchors in use spread evenly over the frame; the rest stay where they are, unused.
void LevelFinishPlatform::PlaceDoorAnchors(std::size_t doors) {
    for (std::size_t i = 0; i < doors; ++i) {
        if (!DoorAnchors[i]) continue;
        const platform::Vector3 at = DoorAnchors[i]->LocalPosition();
        // Three doors land at x -1.4, 0 and 1.4, two at -0.9 and 0.9, a single one at 0. Height
        // and depth stay as the scene set them.
        DoorAnchors[i]->SetLocalPosition({FinishDoorLayout::X(i, doors), at.y, at.z});
    }
}

void LevelFinishPlatform::ChildTriggered(SkillDoor& door) {
    // All doors go off before anything else, the entered one included, so touching a neighbour
    // cannot start a second finish with another skill.
    for (SkillDoor* each : mSkillDoors)
        if (each) each->Deactivate();
    ::GameManager* gameManager = GetGameManager();
    Player* doll =
        gameManager && gameManager->PlayerManager ? gameManager->PlayerManager->CurrentPlayer : nullptr;
    // The doll is given the door's world x before the finish sequence takes her over.
    if (doll) doll->AlignPlayer(door.GetTransform().Position().x, false);
    StartLevelFinishSequence(door.SkillType);
}

// Reached from a skill door with its skill, or with MAX when no skill was chosen. Needs the
// current doll and PlayerPos; without either it logs and returns before touching the state, so
// FinishStarted() stays false.
void LevelFinishPlatform::StartLevelFinishSequence(PlayerSkills skill) {
    ::GameManager* gameManager = GetGameManager();
    Player* doll =
        gameManager && gameManager->PlayerManager ? gameManager->PlayerManager->CurrentPlayer : nullptr;
    if (!doll || !PlayerPos) {
        platform::DebugLog::Log("LevelFinishPlatform: no doll or no stand; the finish cannot start");
        return;
    }
    mFinishStarted = true;
    mLastSkill = skill;
    DollFinishStage stage;
    stage.CameraFinalPos = CameraPerformPos ? CameraPerformPos : CameraFinalPos;
    // The doll keeps the callback and may call it after this platform has been destroyed. The
    // captured watch is checked first, so `this` is used only while the platform lives.
    const platform::WeakLife life = Watch();
    stage.LiftPlayerUp = [this, life] {
        if (!life.expired()) LiftPlayerUp();
    };
    doll->StartLevelFinishSequence(*PlayerPos, skill, std::move(stage));
}

void LevelFinishPlatform::LiftPlayerUp() {
    // Starts from wherever the lift stands: from its low place at -4.8 it climbs 2.6 units in one
    // second at even speed.
    if (Lift)
        platform::TransformTween::LocalMoveY(*Lift, LIFT_UP_Y, LIFT_SECONDS).SetEase(platform::Ease::Linear);
}

void LevelFinishPlatform::ResetLiftPosition() {
    if (!Lift) return;
    // The tween has to stop first; one still running would go on writing its own height over the
    // reset.
    platform::TransformTween::Kill(*Lift);
    const platform::Vector3 at = Lift->LocalPosition();
    Lift->SetLocalPosition({at.x, LIFT_DOWN_Y, at.z});
}

void LevelFinishPlatform::OnLevelReplayed() {
    ResetLiftPosition();
    ::GameManager* gameManager = GetGameManager();
    Player* doll =
        gameManager && gameManager->PlayerManager ? gameManager->PlayerManager->CurrentPlayer : nullptr;
    // A doll was found only if the game manager and its player manager exist, so both can be used
    // below without another test.
    if (!doll) return;
    GetScene().Destroy(doll->GetGameObject());
    // Nothing may reach the doll once it is gone; the rebuilt level brings the next one.
    gameManager->PlayerManager->CurrentPlayer = nullptr;
}

// Subscribed before the level manager, which saves the level advance: what the level earned is
// written first and committed with it.
void LevelFinishPlatform::OnLevelCompleted() {
    ::GameManager* gameManager = GetGameManager();
    if (!gameManager) return;
    PendingResultKeeper::Record(*gameManager);
    // The level number has not advanced yet when this handler runs, so one is added: finishing
    // level 7 puts 8 on the sign. The sum is made in long long, so the largest int does not
    // overflow.
    if (LevelNumber) LevelNumber->SetText(std::to_string(static_cast<long long>(gameManager->CurrentLevelNumber()) + 1));
}

void LevelFinishPlatform::PlayNPCWinAnimation() {
    // The place in the list decides the part: the first client sulks, the second cheers and later
    // ones are left alone. Each is checked by itself, so a short list or an empty slot drops only
    // that reaction.
    if (levelEndClients.size() > 0 && levelEndClients[0]) levelEndClients[0]->PlayAnimation("HouseOwnerSad");
    if (levelEndClients.size() > 1 && levelEndClients[1])
        levelEndClients[1]->PlayAnimation("HouseOwnerCheer");
}
