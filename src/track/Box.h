#pragma once
// The dressing box: it shows the icon of its outfit (the level manager's outfit texture for its
// DressType) and marks itself triggered when a body part touches it outside the level-finish
// sequence. Its animation and particle are driven by the scene (PlayAnimation, the animation event
// ParticleSystemAnimationEvent); Deactivate switches it off for good.
//
// Scene references set by the builder; Parent is the finish line that owns the box, if any.
// Placed and initialised by the level's builder.
#include <string>

#include "core/CustomBehaviour.h"
#include "core/Enums.h"

namespace platform {
class ParticleSystem;
}

class Box : public CustomBehaviour {
public:
    ::DressType DressType = ::DressType::Police;
    platform::Text* DressText = nullptr;
    platform::Transform* PlayerPos = nullptr;
    CustomBehaviour* Parent = nullptr;
    platform::MeshRenderer* IconMesh = nullptr;
    platform::ParticleSystem* ParticleSystem = nullptr;
    bool mBoxTriggered = false;

    void Initialize(::GameManager& gameManager) override;
    void OnTriggerEnter(platform::Collider& other) override;
    void PlayAnimation(const std::string& stateName);
    void SetParent(CustomBehaviour* finishLine) { Parent = finishLine; }
    void Deactivate();
    void ParticleSystemAnimationEvent();
    void SetDress() {}
};
