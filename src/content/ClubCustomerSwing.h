#pragma once
// A customer's walk and visit, drawn: while its agent moves, the model bobs and its legs and arms
// swing; at a unit it shows the unit's pose (the last trigger set): cheering with both arms up at a
// dance floor, clapping before a stage, lifting a drink at the bar, sunk to the chest in a hot tub.
// Otherwise the limbs rest. Sits on the customer's model object.
#include <vector>

#include "platform/scene/Component.h"

namespace platform {
class NavMeshAgent;
class Transform;
}  // namespace platform

class Customer;

class ClubCustomerSwing : public platform::Component {
public:
    static constexpr float HOT_TUB_DEPTH = 0.55f;  // how far the model sinks into the water

    static constexpr float BOB_HEIGHT = 0.06f;
    static constexpr float SWING_DEGREES = 28.0f;
    static constexpr float STEPS_PER_SECOND = 1.8f;
    // Slower than this counts as standing.
    static constexpr float MOVING_SPEED = 0.05f;

    platform::NavMeshAgent* Agent = nullptr;
    const Customer* Visitor = nullptr;  // whose pose is shown at a unit
    std::vector<platform::Transform*> Legs;  // left, right
    std::vector<platform::Transform*> Arms;  // left, right

    void Update() override;

private:
    void Pose(float wave);
    void ShowVisit(float time);
    void Limbs(float leftArm, float rightArm, float legs);
    float mPhase = 0.0f;
};
