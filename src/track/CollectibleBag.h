#pragma once
// A repair bag: the first body part that touches it (any part) gives the doll back a lost body
// part at that moment, while the bag turns once about the vertical axis, rises to a local height
// of 1.25 and shrinks to nothing over 0.5 s, then hides; a puff of smoke plays, with the
// light-impact haptic.
//
// On the bag's object beside its trigger box; SkinMesh (the bag model) and SmokeParticle are scene
// references set by the builder. The collect sequence is owned by the bag and killed with it.
// Initialised by CollectibleBags.
#include "core/CustomBehaviour.h"
#include "platform/tween/SequenceHandle.h"

namespace platform {
class ParticleSystem;
}

class CollectibleBag : public CustomBehaviour {
public:
    static constexpr float COLLECT_SECONDS = 0.5f;
    static constexpr float RISE_HEIGHT = 1.25f;

    platform::Transform* SkinMesh = nullptr;
    platform::ParticleSystem* SmokeParticle = nullptr;
    bool mTriggered = false;
    platform::SequenceHandle mCollectSequence;

    void OnTriggerEnter(platform::Collider& other) override;
    void Collect();
    bool Fired() const { return mTriggered; }
    void OnDestroy() override;
};
