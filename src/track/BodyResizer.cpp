/*
 * Runs one door of a resizing row, from set-up to the injection animation. The row calls
 * Initialize and then SetParentAndProperties, which links the door back to it. On entry the door
 * reports to the row first, then starts the doll's resize and hands its animation to the row. The
 * door must outlive that animation, since the routine and the tween callback both use its members.
 */
#include "track/BodyResizer.h"

#include "doll/Player.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TransformTween.h"
#include "track/BodyResizerDoor.h"
#include "track/Syringe.h"
#include "track/SyringeLiquid.h"

namespace {

// A missing group yields an empty handle, which callers must test with IsActive before attaching a
// callback.
platform::TweenHandle MoveGroup(platform::GameObject* group, float y) {
    if (!group) return {};
    return platform::TransformTween::LocalMoveY(group->GetTransform(), y, BodyResizer::GROUP_MOVE_SECONDS)
        .SetEase(platform::Ease::Linear);
}

}  // namespace

void BodyResizer::Initialize(::GameManager& gameManager) {
    GateDoor::Initialize(gameManager);
    for (Syringe* syringe : Syringes) syringe->Initialize(gameManager);
    // Liquid and top part are optional, but the entries of Syringes must not be null.
    for (Syringe* syringe : Syringes)
        if (syringe->SyringeLiquid && syringe->SyringeLiquid->TopPart)
            syringe->SyringeLiquid->TopPart->SetActive(false);
}

void BodyResizer::SetParentAndProperties(BodyResizerDoor* parent, ::SizableArea area, ::BodyPartSize size) {
    Parent = parent;
    SizableArea = area;
    BodyPartSize = size;
    // Both groups are set either way, so the active state copied from the template does not
    // matter.
    if (BigGroup) BigGroup->SetActive(size == ::BodyPartSize::Large);
    if (MidGroup) MidGroup->SetActive(size == ::BodyPartSize::Medium);
}

void BodyResizer::OnDoorEntered(platform::Collider& other) {
    if (!IsHeadOrPelvis(other)) return;
    PlayLightHaptic();
    MarkFired();
    // The row deactivates its doors and locks the doll's pelvis here, before the resize sequence
    // begins.
    if (Parent) Parent->ChildTriggered(*this);
    if (Player* doll = CurrentDoll()) doll->StartBodyResizeSequence(*this);
    // The door is switched off now; its row (always enabled) carries the injection.
    platform::Component& carrier = Parent ? static_cast<platform::Component&>(*Parent) : *this;
    carrier.StartRoutine(PlaySyringeAnim());
}

platform::Routine BodyResizer::PlaySyringeAnim() {
    co_await platform::WaitForSeconds(0.1f);
    for (platform::ParticleSystem* effect : particleSystems) effect->Play();
    // The injection hangs on this tween alone. It is requested whether the middle group is shown
    // or hidden, but a door without a MidGroup gets no injection.
    platform::TweenHandle down = MoveGroup(MidGroup, GROUP_DOWN_Y);
    if (down.IsActive())
        down.OnComplete([this] {
            for (Syringe* syringe : Syringes) syringe->PlayInjectionAnim();
        });
    MoveGroup(BigGroup, GROUP_DOWN_Y);
    // Longer than the 0.15 s drop, so the downward tweens have finished before the upward ones
    // start on the same groups.
    co_await platform::WaitForSeconds(0.4f);
    for (platform::ParticleSystem* effect : particleSystems) effect->Stop();
    MoveGroup(MidGroup, GROUP_UP_Y);
    MoveGroup(BigGroup, GROUP_UP_Y);
}
