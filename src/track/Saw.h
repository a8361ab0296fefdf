#pragma once
// A spinning saw: its blade turns -15 degrees about the world x axis every 0.1 s, forever. The
// first body part that enters its trigger (any part) is cut and the hit effect plays; the saw then
// stays harmless.
//
// Lives on the saw's object beside its trigger collider. Blade and ParticleSystem are scene
// references set by the builder. Initialised by Obstacles; the spin starts in Initialize.
#include "platform/tween/TweenHandle.h"
#include "track/Obstacle.h"

namespace platform {
class ParticleSystem;
}

class Saw : public Obstacle {
public:
    static constexpr float SPIN_STEP_DEGREES = -15.0f;
    static constexpr float SPIN_STEP_SECONDS = 0.1f;

    platform::ParticleSystem* ParticleSystem = nullptr;
    platform::Transform* Blade = nullptr;
    bool mSawTriggered = false;

    Saw() { ObstacleType = ::ObstacleType::Saw; }
    void Initialize(::GameManager& gameManager) override;
    void OnTriggerEnter(platform::Collider& other) override;
    bool Fired() const override { return mSawTriggered; }

private:
    platform::TweenHandle mSpin;
};
