/*
 * Turns the first body-part contact into a repair. OnTriggerEnter filters the contact, and Collect
 * sets the flag and switches the box off before anything else, so a second part arriving meanwhile
 * is refused. The doll is repaired at once, without waiting for the shrink animation to finish.
 */
#include "track/CollectibleBag.h"

#include "doll/Player.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TransformTween.h"
#include "platform/tween/TweenManager.h"
#include "track/TrackTouch.h"

namespace tt = platform::TransformTween;

void CollectibleBag::OnTriggerEnter(platform::Collider& other) {
    if (mTriggered || !TrackTouch::IsBodyPart(other)) return;
    Collect();
}

void CollectibleBag::Collect() {
    mTriggered = true;
    if (platform::BoxCollider* box = GetBoxCollider()) box->SetEnabled(false);
    mCollectSequence.Kill();
    if (SkinMesh) {
        platform::Transform& mesh = *SkinMesh;
        // The sequence is tied to the mesh object's life because its completion step reaches back
        // into the mesh to hide it.
        const platform::WeakLife meshLife = mesh.GetGameObject().Watch();
        mCollectSequence = GetEngine().Tweens().Sequence();
        mCollectSequence
            .Append(tt::Rotate(mesh, {0, 360, 0}, COLLECT_SECONDS, platform::RotateMode::FastBeyond360))
            .Insert(0.0f, tt::LocalMoveY(mesh, RISE_HEIGHT, COLLECT_SECONDS))
            .Insert(0.0f, tt::Scale(mesh, 0.0f, COLLECT_SECONDS))
            .SetTarget(meshLife)
            .OnComplete([&mesh] { mesh.GetGameObject().SetActive(false); });
    }
    if (SmokeParticle) SmokeParticle->Play();
    if (Player* doll = TrackTouch::Doll(GetGameManager())) doll->RepairBodyPart();
    TrackTouch::Haptic(GetGameManager(), platform::HapticKind::LightImpact);
}

void CollectibleBag::OnDestroy() {
    mCollectSequence.Kill();
    CustomBehaviour::OnDestroy();
}
