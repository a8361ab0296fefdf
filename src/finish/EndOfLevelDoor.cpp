/*
 * Turns the first body part touching a door into one call to the finish platform. The flag
 * mTriggered is shared by the touch and by Deactivate, so a door switched off from outside ignores
 * touches just as a used one does.
 */
#include "finish/EndOfLevelDoor.h"

#include "core/GameManager.h"
#include "core/Tags.h"
#include "finish/LevelFinishPlatform.h"
#include "levels/LevelManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"

void EndOfLevelDoor::SetParentAndProperties(PlayerSkills skill) {
    SkillType = skill;
    ::GameManager* gameManager = GetGameManager();
    if (Picture && gameManager && gameManager->LevelManager)
        if (auto texture = gameManager->LevelManager->GetSkillTexture(skill))
            Picture->GetMaterial().SetTexture(platform::Material::BASE_MAP, std::move(texture));
}

void EndOfLevelDoor::Deactivate() {
    mTriggered = true;
    if (platform::BoxCollider* box = GetBoxCollider()) box->SetEnabled(false);
}

void EndOfLevelDoor::OnTriggerEnter(platform::Collider& other) {
    if (mTriggered || !other.GetGameObject().CompareTag(TAGS::BODYPART)) return;
    // Set before the call because ChildTriggered comes back into this door through Deactivate
    // while it is still running.
    mTriggered = true;
    if (Platform) Platform->ChildTriggered(*this);
}
