#pragma once
// A customer's walk, drawn: while its agent moves, the model bobs and its legs and arms swing; when
// it stands or sits the limbs rest. Sits on the customer's model object.
#include <vector>

#include "platform/scene/Component.h"

namespace platform {
class NavMeshAgent;
class Transform;
}  // namespace platform

class ClubCustomerSwing : public platform::Component {
public:
    static constexpr float BOB_HEIGHT = 0.06f;
    static constexpr float SWING_DEGREES = 28.0f;
    static constexpr float STEPS_PER_SECOND = 1.8f;
    // Slower than this counts as standing.
    static constexpr float MOVING_SPEED = 0.05f;

    platform::NavMeshAgent* Agent = nullptr;
    std::vector<platform::Transform*> Legs;  // left, right
    std::vector<platform::Transform*> Arms;  // left, right

    void Update() override;

private:
    void Pose(float wave);
    float mPhase = 0.0f;
};
