/*
 * Shows an outfit icon and latches the first accepted touch in mBoxTriggered. Nothing here clears
 * that flag, so later touches are ignored.
 */
#include "track/Box.h"

#include "core/GameManager.h"
#include "doll/Player.h"
#include "levels/LevelManager.h"
#include "platform/animation/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "track/TrackTouch.h"

void Box::Initialize(::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    // Without an icon mesh, a level manager or a texture for the outfit, the material keeps the
    // texture it has.
    if (IconMesh && gameManager.LevelManager)
        if (auto texture = gameManager.LevelManager->GetOutfitTexture(DressType))
            IconMesh->GetMaterial().SetTexture(platform::Material::BASE_MAP, texture);
}

void Box::OnTriggerEnter(platform::Collider& other) {
    if (mBoxTriggered || !TrackTouch::IsBodyPart(other)) return;
    const Player* doll = TrackTouch::Doll(GetGameManager());
    // A touch refused here leaves the flag clear. With no doll available the touch still counts.
    if (doll && doll->LevelEndSequenceActive) return;
    mBoxTriggered = true;
}

void Box::PlayAnimation(const std::string& stateName) {
    if (platform::Animator* animator = GetAnimator()) animator->Play(stateName);
}

void Box::Deactivate() {
    if (platform::BoxCollider* box = GetBoxCollider()) box->SetEnabled(false);
    // Set as well as disabling the collider, so a trigger call that still arrives is ignored.
    mBoxTriggered = true;
    SetEnabled(false);
}

void Box::ParticleSystemAnimationEvent() {
    if (ParticleSystem) ParticleSystem->Play();
}
