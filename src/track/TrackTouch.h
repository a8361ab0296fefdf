#pragma once
// What every track element asks of a touch: is the entering collider one of the doll's body parts
// (tagged "BodyPart"), and which part and area its rig names; the run's doll; the haptic switch.
//
// Stateless helpers; main loop only.
#include "platform/audio/HapticKind.h"

class BodyRig;
class GameManager;
class Player;
namespace platform {
class Collider;
}

namespace TrackTouch {

// True when the collider's object carries the "BodyPart" tag.
bool IsBodyPart(const platform::Collider& other);
// The rig of a body-part collider: on the collider's object, else on the object of the body it
// moves with; nullptr for anything else.
BodyRig* BodyRigOf(const platform::Collider& other);
// The run's doll (PlayerManager.CurrentPlayer), or nullptr.
Player* Doll(const GameManager* gameManager);
// Plays the haptic through the vibrations manager, which stays silent while vibration is off.
void Haptic(const GameManager* gameManager, platform::HapticKind kind);

}  // namespace TrackTouch
