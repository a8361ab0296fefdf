#pragma once
// A pipe over the track that pours on the doll as she passes under it: mud makes her one dirt
// level dirtier, water washes her clean. It reacts only to the head or the pelvis (arms and legs
// reaching under it do nothing), once; then it switches its trigger off.
//
// On the pipe's object beside its trigger box. InteractionSplash (the splash under the pipe) is a
// scene reference set by the builder. The kinds set the splash sizes in Initialize; ActivateSplash
// enlarges the splash to its active size for one second of game time.
#include "core/CustomBehaviour.h"
#include "core/Enums.h"
#include "platform/math/Vector3.h"
#include "platform/routine/Routine.h"

namespace platform {
class ParticleSystem;
}

class Pipe : public CustomBehaviour {
public:
    static constexpr float SPLASH_SECONDS = 1.0f;

    ::PipeType PipeType = ::PipeType::Mud;
    platform::ParticleSystem* InteractionSplash = nullptr;
    platform::Vector3 mInteractionSplashDefaultSize = platform::Vector3::One();
    platform::Vector3 mInteractionSplashActiveSize = platform::Vector3::One();
    bool mPipeTriggered = false;

    virtual void SetDirtOnPlayer() {}
    virtual void CleanPlayer() {}
    platform::Routine ActivateSplash();

    void OnTriggerEnter(platform::Collider& other) override;
    bool Fired() const { return mPipeTriggered; }

protected:
    // The splash at rest, once the kind has set its sizes.
    void ShowDefaultSplash();
    // The kind's action on entry.
    virtual void PourOnPlayer() = 0;
};
