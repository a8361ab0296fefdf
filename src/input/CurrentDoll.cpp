#include "input/CurrentDoll.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Lifetime.h"
#include "platform/scene/Transform.h"

namespace {
SteeringRecord gSteering;
platform::Transform* gStandIn = nullptr;
platform::WeakLife gStandInLife;
}  // namespace

void SteerCurrentDoll(PlayerManager* /*playerManager*/, float v) {
    gSteering.Last = v;
    gSteering.Total += v;
    ++gSteering.Count;
}

platform::Transform* CurrentDollFollowTarget(PlayerManager* /*playerManager*/) {
    return gStandIn && !gStandInLife.expired() ? gStandIn : nullptr;
}

void SetDollStandIn(platform::Transform* standIn) {
    gStandIn = standIn;
    gStandInLife = standIn ? standIn->GetGameObject().Watch() : platform::WeakLife{};
}

const SteeringRecord& LastSteering() {
    return gSteering;
}

void ResetSteering() {
    gSteering = SteeringRecord{};
}
