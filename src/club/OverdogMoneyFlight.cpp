/*
 * Moves money toward the overdog by closing a fraction of the remaining gap each frame, measured
 * against where the overdog stands now.
 */
#include "club/OverdogMoneyFlight.h"

#include <algorithm>

#include "club/Overdog.h"
#include "club/OverdogManager.h"
#include "core/GameManager.h"
#include "platform/scene/Transform.h"

namespace OverdogMoneyFlight {

Overdog* Target(GameManager* gameManager) {
    return gameManager && gameManager->OverdogManager ? gameManager->OverdogManager->Overdog : nullptr;
}

bool Step(platform::Transform& piece, const Overdog& overdog, float deltaTime, float extraSpeed, float payDistance) {
    const platform::Vector3 target = overdog.GetTransform().Position();
    const platform::Vector3 at = piece.Position();
    // With deltaTime 0.02 and speeds 4 + 6 the share is 0.2: a gap of 10 shrinks to 8. The clamp
    // at 1 stops a long frame from overshooting.
    const float share = std::clamp(deltaTime * (overdog.MoveSpeed() + extraSpeed), 0.0f, 1.0f);
    const platform::Vector3 now = at + (target - at) * share;
    piece.SetPosition(now);
    return (target - now).Magnitude() < payDistance;
}

}  // namespace OverdogMoneyFlight
