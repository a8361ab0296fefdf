/*
 * Shared look-ups for track elements, from a touched collider to its rig and from the game manager
 * to the doll or the haptics. Missing links on the way end in nullptr or in no action, so callers
 * need to test only the result.
 */
#include "track/TrackTouch.h"

#include "core/GameManager.h"
#include "core/Tags.h"
#include "doll/BodyRig.h"
#include "doll/PlayerManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "services/VibrationsManager.h"

namespace TrackTouch {

bool IsBodyPart(const platform::Collider& other) {
    return other.GetGameObject().CompareTag(TAGS::BODYPART);
}

BodyRig* BodyRigOf(const platform::Collider& other) {
    // The tag is tested on the collider's own object, so an untagged collider gives nullptr even
    // if its rigidbody's object has a rig.
    if (!IsBodyPart(other)) return nullptr;
    if (BodyRig* rig = other.GetGameObject().GetComponent<BodyRig>()) return rig;
    if (const platform::Rigidbody* body = other.AttachedRigidbody())
        return body->GetGameObject().GetComponent<BodyRig>();
    return nullptr;
}

Player* Doll(const GameManager* gameManager) {
    if (!gameManager || !gameManager->PlayerManager) return nullptr;
    return gameManager->PlayerManager->CurrentPlayer;
}

void Haptic(const GameManager* gameManager, platform::HapticKind kind) {
    if (gameManager && gameManager->VibrationsManager) gameManager->VibrationsManager->PlayVibration(kind);
}

}  // namespace TrackTouch
