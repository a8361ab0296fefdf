#pragma once
// The overdog's walk, drawn: while its animation controller is in "Walk" the model hops a little
// and rocks from side to side; in any other state it stands still. Sits on the model object,
// beside the Animator it reads.
#include "platform/scene/Component.h"

namespace platform {
class Animator;
}

class ClubOverdogBob : public platform::Component {
public:
    static constexpr float HOP_HEIGHT = 0.12f;
    static constexpr float ROCK_DEGREES = 6.0f;
    static constexpr float STEPS_PER_SECOND = 2.5f;

    void Update() override;

private:
    platform::Animator* mAnimator = nullptr;
    float mPhase = 0.0f;
};
