#pragma once
// A bystander of the finish: it cheers or sulks on an animation trigger and can stroll off sideways
// (Move, 2 units a second to a point 100 to the right). Nothing in the game starts Move; it is there
// for the finish scene. Main loop only.
#include <string_view>

#include "core/CustomBehaviour.h"
#include "platform/math/Vector3.h"
#include "platform/routine/Routine.h"

class LevelEndClient : public CustomBehaviour {
public:
    static constexpr float WALK_SPEED = 2.0f;

    void PlayAnimation(std::string_view trigger);
    platform::Routine Move();

    const platform::Vector3& MoveTarget() const { return mTarget; }

private:
    platform::Vector3 mTarget{};
};
