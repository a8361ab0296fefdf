/*
 * Follows HitCollider to its object, so the collider must be non-null and alive.
 */
#include "platform/physics/RaycastHit.h"

#include "platform/physics/Collider.h"

namespace platform {

GameObject& RaycastHit::GetGameObject() const {
    return HitCollider->GetGameObject();
}

}  // namespace platform
