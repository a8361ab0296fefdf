/*
 * Shows a spinning sample of a hair style and gives that style to the doll on entry. The row is
 * told before the sequence starts, so its doors are already off and the doll aligned by then.
 */
#include "track/HairSelector.h"

#include "doll/Player.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TransformTween.h"
#include "track/HairSelectorDoor.h"

void HairSelector::SetParentAndProperties(HairSelectorDoor* parent, ::HairType hairType) {
    Parent = parent;
    HairType = hairType;
    const auto index = static_cast<std::size_t>(hairType);
    SelectedHair = index < Hairs.size() ? Hairs[index] : nullptr;
    if (!SelectedHair) return;
    SelectedHair->SetActive(true);
    // A restart is invisible because 360 degrees looks like 0; linear easing keeps the spin at 120
    // degrees per second.
    platform::TransformTween::LocalRotate(SelectedHair->GetTransform(), {0, 360, 0}, SPIN_SECONDS,
                                          platform::RotateMode::FastBeyond360)
        .SetEase(platform::Ease::Linear)
        .SetLoops(-1, platform::LoopType::Restart);
}

void HairSelector::OnDoorEntered(platform::Collider& other) {
    if (!IsHeadOrPelvis(other)) return;
    Player* doll = CurrentDoll();
    if (!doll || doll->HairSequenceActive) return;
    PlayLightHaptic();
    if (SelectedHair) SelectedHair->SetActive(false);
    MarkFired();
    if (Parent) Parent->ChildTriggered(*this);
    doll->StartHairChangingSequence(HairType, Parent);
}
