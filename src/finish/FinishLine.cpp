/*
 * Detects the doll crossing the line and either starts the finish or leaves that to the skill
 * doors. Each OnStartGame clears the flag and enables the collider again, and the first body part
 * undoes both. A doll has many colliding parts, so without the flag the finish could start once
 * per part.
 */
#include "finish/FinishLine.h"

#include "core/GameManager.h"
#include "core/Tags.h"
#include "finish/LevelFinishPlatform.h"
#include "levels/LevelManager.h"
#include "levels/LevelPrefab.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/GameObject.h"

void FinishLine::Initialize(::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    gameManager.OnStartGame.Subscribe(this, &FinishLine::OnStartGame);
}

void FinishLine::UnsubscribeEvents(::GameManager& gameManager) {
    gameManager.OnStartGame.Unsubscribe(this, &FinishLine::OnStartGame);
}

void FinishLine::OnStartGame() {
    mFinishLineTriggered = false;
    if (platform::BoxCollider* box = GetBoxCollider()) box->SetEnabled(true);
}

void FinishLine::OnTriggerEnter(platform::Collider& other) {
    if (mFinishLineTriggered || !other.GetGameObject().CompareTag(TAGS::BODYPART)) return;
    // The line is spent even when skill doors are active and nothing starts here.
    mFinishLineTriggered = true;
    if (platform::BoxCollider* box = GetBoxCollider()) box->SetEnabled(false);
    ::GameManager* gameManager = GetGameManager();
    // With no game manager, level manager or active level, level is null and the finish starts
    // without a skill.
    const LevelPrefab* level = gameManager && gameManager->LevelManager
                                   ? gameManager->LevelManager->GetActivatedLevelPrefab()
                                   : nullptr;
    // With skill doors the doll runs on into them; their choice starts the finish.
    if (level && level->IsSkillDoorActive) return;
    if (Platform) Platform->StartLevelFinishSequence(PlayerSkills::MAX);
}
