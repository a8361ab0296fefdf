#include "input/CurrentDoll.h"

namespace {
SteeringRecord gSteering;
}

void SteerCurrentDoll(PlayerManager* /*playerManager*/, float v) {
    gSteering.Last = v;
    gSteering.Total += v;
    ++gSteering.Count;
}

platform::Transform* CurrentDollFollowTarget(PlayerManager* /*playerManager*/) {
    return nullptr;
}

const SteeringRecord& LastSteering() {
    return gSteering;
}

void ResetSteering() {
    gSteering = SteeringRecord{};
}
