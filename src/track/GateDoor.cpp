/*
 * Gives gate doors their one-shot life cycle. OnTriggerEnter drops contacts once the door is spent
 * or disabled and leaves the rest to the subclass's OnDoorEntered, which calls MarkFired when it
 * accepts one. Deactivate also spends the door but leaves the fired state alone, so a door that
 * fired before its row was switched off still reports it.
 */
#include "track/GateDoor.h"

#include "core/GameManager.h"
#include "core/Tags.h"
#include "doll/BodyRig.h"
#include "doll/PlayerManager.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/GameObject.h"
#include "services/VibrationsManager.h"

void GateDoor::Deactivate() {
    if (platform::BoxCollider* box = GetBoxCollider()) box->SetEnabled(false);
    mDoorTriggered = true;
    SetEnabled(false);
}

void GateDoor::SetDoorWidth(float width) {
    if (platform::BoxCollider* box = GetBoxCollider()) {
        platform::Vector3 size = box->Size();
        size.x = width;
        box->SetSize(size);
    }
    // Only direct children are fitted, found by name. The posts assume a frame centred on the
    // door's origin: a width of 1.6 puts them at local x -0.8 and 0.8.
    for (platform::Transform* child : GetTransform().Children()) {
        platform::GameObject& part = child->GetGameObject();
        platform::Vector3 at = child->LocalPosition();
        if (part.Name() == "PostLeft" || part.Name() == "PostRight") {
            at.x = (part.Name() == "PostLeft" ? -0.5f : 0.5f) * width;
            child->SetLocalPosition(at);
        } else if (part.Name() == "Lintel") {
            // Setting the x scale to the width spans the opening only if the lintel mesh is one
            // unit wide.
            platform::Vector3 scale = child->LocalScale();
            scale.x = width;
            child->SetLocalScale(scale);
        }
    }
}

float GateDoor::DoorWidth() const {
    const platform::BoxCollider* box = GetGameObject().GetComponent<platform::BoxCollider>();
    // A door without a box collider reports a width of 0.
    return box ? box->Size().x : 0.0f;
}

const BodyRig* GateDoor::BodyRigOf(const platform::Collider& other) {
    const platform::GameObject& object = other.GetGameObject();
    if (!object.CompareTag(TAGS::BODYPART)) return nullptr;
    return object.GetComponent<BodyRig>();
}

bool GateDoor::IsHeadOrPelvis(const platform::Collider& other) {
    const BodyRig* rig = BodyRigOf(other);
    return rig && (rig->BodyPart == BodyParts::Head || rig->BodyPart == BodyParts::Pelvis);
}

void GateDoor::OnTriggerEnter(platform::Collider& other) {
    if (mDoorTriggered || !Enabled()) return;
    OnDoorEntered(other);
}

Player* GateDoor::CurrentDoll() const {
    const ::GameManager* game = GetGameManager();
    return game && game->PlayerManager ? game->PlayerManager->CurrentPlayer : nullptr;
}

void GateDoor::PlayLightHaptic() const {
    const ::GameManager* game = GetGameManager();
    if (game && game->VibrationsManager)
        game->VibrationsManager->PlayVibration(platform::HapticKind::LightImpact);
}

void GateDoor::MarkFired() {
    mDoorTriggered = true;
    mFired = true;
    mFiredAt = GetEngine().GetTime().GameTime();
}

float GateDoor::WorldX() const {
    return GetTransform().Position().x;
}
