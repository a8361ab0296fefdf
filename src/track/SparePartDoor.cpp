/*
 * Reacts to a body part by marking the door fired, playing the press and asking the doll to take a
 * part back. The animator, ram, doll and cloud are each optional, and a missing one does not stop
 * the rest.
 */
#include "track/SparePartDoor.h"

#include "core/Tags.h"
#include "doll/Player.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TransformTween.h"

void SparePartDoor::OnDoorEntered(platform::Collider& other) {
    if (!other.GetGameObject().CompareTag(TAGS::BODYPART)) return;
    MarkFired();
    if (platform::Animator* press = GetAnimator()) press->Play(PRESS_STATE);
    if (Ram) {
        // The ram comes down on the doll and lifts again.
        const float top = Ram->LocalPosition().y;
        // Down in 0.12 s, then back up in 0.35 s: from y 1.0 to 0.4 and back to 1.0. The callback
        // captures the ram and its height by value because it runs after this method has returned.
        platform::TransformTween::LocalMoveY(*Ram, top - RAM_TRAVEL, 0.12f)
            .SetEase(platform::Ease::Linear)
            .OnComplete([ram = Ram, top] { platform::TransformTween::LocalMoveY(*ram, top, 0.35f); });
    }
    if (Player* doll = CurrentDoll()) doll->InsertBodyPart();
    if (CloudParticle) CloudParticle->Play();
}
