#include "input/CurrentDoll.h"

#include "doll/Player.h"
#include "doll/PlayerManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Lifetime.h"
#include "platform/scene/Transform.h"

namespace {
SteeringRecord gSteering;
platform::Transform* gStandIn = nullptr;
platform::WeakLife gStandInLife;

Player* CurrentPlayer(PlayerManager* playerManager) {
    return playerManager ? playerManager->CurrentPlayer : nullptr;
}
}  // namespace

void SteerCurrentDoll(PlayerManager* playerManager, float v) {
    // Recorded before the doll is looked up: values 2 and -0.5 leave Last -0.5, Total 1.5 and
    // Count 2 even without a doll.
    gSteering.Last = v;
    gSteering.Total += v;
    ++gSteering.Count;
    if (Player* player = CurrentPlayer(playerManager)) player->UpdateHorizontalInput(v);
}

platform::Transform* CurrentDollFollowTarget(PlayerManager* playerManager) {
    if (Player* player = CurrentPlayer(playerManager))
        if (player->Pelvis) return player->Pelvis;
    // Also reached when the doll has no pelvis. The watch is checked because the bare pointer
    // stays non-null after its object is destroyed.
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
