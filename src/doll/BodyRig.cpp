#include "doll/BodyRig.h"

#include <algorithm>

#include "doll/Cable.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

void BodyRig::Initialize(::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    Cables = GetGameObject().GetComponentsInChildren<Cable>(true);
    std::reverse(Cables.begin(), Cables.end());
}

void BodyRig::Deactivate() {
    if (platform::Collider* collider = GetGameObject().GetComponent<platform::Collider>())
        collider->SetEnabled(false);
    // A bone without its collider would fall through the track and drag the running doll down
    // by its joint: the cut bone leaves the physics and rides along with the doll unseen.
    if (platform::Rigidbody* body = GetGameObject().GetComponent<platform::Rigidbody>())
        body->SetEnabled(false);
    isActive = false;
    if (!isRoot) return;
    HideAllCables();
    if (!Cables.empty()) Cables[0]->Activate();
}

void BodyRig::Activate() {
    if (platform::Collider* collider = GetGameObject().GetComponent<platform::Collider>())
        collider->SetEnabled(true);
    if (platform::Rigidbody* body = GetGameObject().GetComponent<platform::Rigidbody>())
        body->SetEnabled(true);
    isActive = true;
    HideAllCables();
    if (Cables.size() >= 2) Cables[1]->Activate();
}

void BodyRig::HideAllCables() {
    for (Cable* cable : Cables) cable->Deactivate();
}
