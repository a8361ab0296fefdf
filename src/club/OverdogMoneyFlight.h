#pragma once
// The flight of a picked-up money piece (a unit's pile, a tip from the box) to the overdog: each frame
// it covers a share of the way that grows with the overdog's own speed, so it always catches up.
class Overdog;
class GameManager;

namespace platform {
class Transform;
}

namespace OverdogMoneyFlight {

// The overdog money flies to, or nullptr when the club has none.
Overdog* Target(GameManager* gameManager);

// Moves `piece` one frame of `deltaTime` toward `overdog` at its speed plus `extraSpeed`; true once the
// piece is within `payDistance` of it (time to pay).
bool Step(platform::Transform& piece, const Overdog& overdog, float deltaTime, float extraSpeed, float payDistance);

}  // namespace OverdogMoneyFlight
